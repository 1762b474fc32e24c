#include "platform/handbookpictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {
const int kPhiW = 560, kPhiRowH = 56, kPhiHeadH = 34, kPhiTitleH = 34;
// The outflow types and their φ, as the table shows them.
const char* const kPhiRows[4][2] = {
    {"低曲线型实用堰溢流", "0.90～0.95 (中小型建筑物)"},
    {"低曲线型实用堰顶闸孔（或胸墙）出流", "0.85～0.95"},
    {"折线型实用堰及宽顶堰溢流", "0.80～0.90"},
    {"折线型实用堰及宽顶堰闸孔（或胸墙）出流", "0.75～0.85"},
};
}

QString lowWeirPhiTableText()
{
    QStringList rows;
    for (const auto& row : kPhiRows)
        rows << QString::fromUtf8(row[0]) + QStringLiteral("，φ=") + QString::fromUtf8(row[1]);
    return rows.join(QStringLiteral("；"));
}

QSize lowWeirPhiTableSize() { return {kPhiW, kPhiTitleH + kPhiHeadH + 4 * kPhiRowH + 2}; }

QImage lowWeirPhiTable()
{
    const int w = kPhiW, rowH = kPhiRowH, headH = kPhiHeadH, titleH = kPhiTitleH;
    const auto& rows = kPhiRows;
    QImage img(lowWeirPhiTableSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, w, titleH), Qt::AlignCenter, QStringLiteral("φ 值"));
    const int x0 = 1, x1 = 270, x2 = 400, x3 = w - 1;
    const int top = titleH, bottom = titleH + headH + 4 * rowH;
    p.drawRect(QRect(x0, top, x3 - x0, bottom - top));
    p.drawLine(x1, top, x1, bottom);
    p.drawLine(x2, top, x2, bottom);
    p.drawText(QRect(x0, top, x1 - x0, headH), Qt::AlignCenter, QStringLiteral("泄流方式"));
    p.drawText(QRect(x1, top, x2 - x1, headH), Qt::AlignCenter, QStringLiteral("收缩断面示意"));
    p.drawText(QRect(x2, top, x3 - x2, headH), Qt::AlignCenter, QStringLiteral("φ"));
    for (int r = 0; r < 4; ++r) {
        const int y = top + headH + r * rowH;
        p.drawLine(x0, y, x3, y);
        p.drawText(QRect(x0 + 6, y, x1 - x0 - 12, rowH), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                   QString::fromUtf8(rows[r][0]));
        p.drawText(QRect(x2 + 4, y, x3 - x2 - 8, rowH), Qt::AlignCenter | Qt::TextWordWrap,
                   QString::fromUtf8(rows[r][1]));
        // The sketch: a curved (rows 0, 1) or broken-line (rows 2, 3) crest,
        // a gate over it in the gate rows, the jet and its contracted
        // section c–c.
        const int sx = x1 + 10, base = y + rowH - 10;
        QPainterPath weir(QPointF(sx, base));
        if (r < 2) {
            weir.lineTo(sx + 20, base - 24);
            weir.cubicTo(sx + 34, base - 32, sx + 46, base - 20, sx + 60, base);
        } else {
            weir.lineTo(sx + 18, base - 26);
            weir.lineTo(sx + 34, base - 26);
            weir.lineTo(sx + 60, base);
        }
        weir.lineTo(sx + 116, base);
        p.drawPath(weir);
        p.setPen(QPen(Qt::blue, 1.2));
        p.drawLine(QPointF(sx, base - 38), QPointF(sx + 26, base - 36));
        QPainterPath jet(QPointF(sx + 26, base - 36));
        jet.cubicTo(sx + 46, base - 30, sx + 58, base - 6, sx + 90, base - 6);
        jet.lineTo(sx + 116, base - 6);
        p.drawPath(jet);
        p.setPen(Qt::black);
        if (r % 2 == 1)
            p.fillRect(QRectF(sx + 24, y + 2, 5, base - 30 - (y + 2)), Qt::black);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawLine(sx + 86, base - 14, sx + 86, base + 4);
        p.setPen(Qt::black);
        p.drawText(QPointF(sx + 90, base - 14), QStringLiteral("c"));
    }
    return img;
}
