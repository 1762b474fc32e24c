#include "canals/jbdlosspanel.h"

#include "canals/core/jbdlosstable.h"
#include "platform/captions.h"
#include "platform/paramgrid.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

QFrame* createLossTablePanel(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Frame7"));
    frame->setMouseTracking(true);
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(4, 4, 4, 4);

    auto* title = new QLabel(losstable::caption(), frame);
    title->setObjectName(QStringLiteral("Label17"));
    title->setAlignment(Qt::AlignCenter);
    box->addWidget(title);

    auto* grid = new ParamGrid(frame);
    grid->setObjectName(QStringLiteral("MSFlexGrid5"));
    grid->setAutoFloat(false);  // for reading only
    const QList<QStringList> cells = losstable::cells();
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRows(cells.size());
    grid->setCols(4);
    const QList<int> widths = losstable::columnWidths();
    for (int c = 0; c < widths.size(); ++c) {
        grid->setColWidthTwips(c, widths[c]);
        grid->setColAlignment(c, Qt::AlignCenter);
    }
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells[r].size(); ++c)
            grid->setTextMatrix(r, c, cells[r][c]);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The whole table in view, no scrolling.
    int width = grid->frameWidth() * 2, height = grid->frameWidth() * 2;
    for (int c = 0; c < widths.size(); ++c)
        width += grid->columnWidth(c);
    for (int r = 0; r < cells.size(); ++r)
        height += grid->rowHeight(r);
    grid->setFixedSize(width, height);
    frame->setFixedWidth(width + 8);
    box->addWidget(grid);
    labelFor(title, grid);

    auto* note = new QLabel(losstable::note(), frame);
    note->setObjectName(QStringLiteral("Label2"));
    note->setWordWrap(true);
    // A wrapped label's height depends on its width: fix both, so that the
    // window's layout keeps room for the whole note.
    note->setFixedWidth(width);
    note->setMinimumHeight(note->heightForWidth(width));
    box->addWidget(note);
    box->addStretch(1);
    return frame;
}
