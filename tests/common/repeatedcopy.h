// A copy of this program's written when it is pasted (a report, a result
// table): `times` times `piece`, its length known without writing it.
#pragma once

#include "platform/clipboard.h"

struct RepeatedCopy : LazyClipboardText::Writer {
    QString piece;
    int times;
    RepeatedCopy(QString p, int n) : piece(std::move(p)), times(n) {}
    void write(QByteArray& utf8) const override { utf8 += piece.repeated(times).toUtf8(); }
    void write(QString& text) const override { text += piece.repeated(times); }
    qsizetype leastLength() const override { return piece.size() * times; }
};
