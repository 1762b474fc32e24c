// Merged cells of the grids: runs of equal text among positions
// first..last of a row or a column, each run longer than one handed to
// `span` as (start, length).
#pragma once

template <class Text, class Span>
void mergeRuns(int first, int last, Text text, Span span)
{
    int start = first;
    for (int k = first + 1; k <= last + 1; ++k) {
        if (k <= last && text(k) == text(start))
            continue;
        if (k - start > 1)
            span(start, k - start);
        start = k;
    }
}
