#include "diversion/core/ldjlparams.h"

#include "platform/core/countbox.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"


namespace ldjl {

QString caption() { return QStringLiteral("单戗立堵截流水力计算"); }
QString folderName() { return QStringLiteral("施工截流"); }
QString projectExtension() { return QStringLiteral(".qh"); }

const ParamTable& params()
{
    // The nine boxes in box order, with the ranges of real closures. The
    // point count is read as a rounded count (parsePointCount).
    static const ParamTable table = [] {
        ParamTable t;
        const ParamRange level = ParamRange::closed(kMinLevel, kMaxLevel);
        t.number(QStringLiteral("Q"), QStringLiteral("设计截流流量（m3/s）"), QStringLiteral("1500"),
                 ParamRange::positive(kMaxFlow));
        t.number(QStringLiteral("B0"), QStringLiteral("龙口起始宽度（m）"), QStringLiteral("80"),
                 ParamRange::positive(kMaxWidth));
        t.number(QStringLiteral("Zd"), QStringLiteral("下游水位（m）"), QStringLiteral("104"), level);
        t.number(QStringLiteral("Zb"), QStringLiteral("河床高程（m）"), QStringLiteral("100"), level);
        t.number(QStringLiteral("t"), QStringLiteral("护底厚度（m）"), QStringLiteral("1"),
                 ParamRange::nonNegative(kMaxProtection));
        t.number(QStringLiteral("Zc"), QStringLiteral("戗堤顶部高程（m）"), QStringLiteral("110"), level);
        t.number(QStringLiteral("mo"), QStringLiteral("龙口边坡系数 mo "), QStringLiteral("1.4"),
                 ParamRange::positive(kMaxSlope));
        // x enters no formula of the table, yet it is part of what the
        // user states about the diversion: it is checked like every box.
        t.number(QStringLiteral("x"), QStringLiteral("分流建筑物的泄水指数x"), QStringLiteral("0.5"),
                 ParamRange::closed(0.5, 1.5));
        t.whole(QStringLiteral("NP"), QStringLiteral("分流曲线点个数"), QStringLiteral("10"),
                ParamRange::closed(MinNP, MaxNP));
        return t;
    }();
    return table;
}

QString boxLabel(int box)
{
    return params().paramAt(box).label;
}

QString boxDefault(int box)
{
    return params().paramAt(box).defaultText;
}

QString exponentTip()
{
    return QStringLiteral("取值0.5～1.5；对于隧洞、底孔、明流和淹没堰流分流取0.5，"
                          "对于全过程非淹没堰流取1.5");
}

bool parsePointCount(const QString& text, int& np)
{
    return parseRoundedCount(text, MinNP, MaxNP, np);
}

QString pointCountRangeText() { return countOutOfRangeText(boxLabel(BoxNP), MinNP, MaxNP); }

QStringList curveTitles() { return {QStringLiteral("上游水位(m)"), QStringLiteral("分流流量(m3/s)")}; }
QList<int> curveWidthsTwips() { return {1200, 1500}; }
QString curveFrameTitle() { return QStringLiteral("分流曲线【▽H～Qd】"); }
QString gapFrameTitle() { return QStringLiteral("龙口参数"); }

QString noticeText()
{
    return QStringLiteral("请注意：\r\n\r\n    分流曲线必须满足同一下游水位条件！");
}

Texts defaultTexts()
{
    Texts t;
    for (int b = 0; b < BoxCount; ++b)
        t.boxes[b] = boxDefault(b);
    for (int k = 0; k < boxDefault(BoxNP).toInt(); ++k)
        t.curve << QStringList{QString(), QString()};
    return t;
}

void writeProject(ProjectFileWriter& w, const Texts& t)
{
    w.add(t.boxes[BoxNP], boxLabel(BoxNP));
    for (int k = 0; k < t.curve.size(); ++k) {
        const QString point = QStringLiteral("分流曲线第%1点").arg(k + 1);
        w.add(t.curve[k].value(0), point + curveTitles()[0]);
        w.add(t.curve[k].value(1), point + curveTitles()[1]);
    }
}

bool readProject(ProjectFileReader& r, int& npOut, QList<QStringList>& curve, QString* error)
{
    QString text;
    if (!r.next(text, error))
        return false;
    int np = 0;
    if (!parsePointCount(text, np))
        return r.refuseAt(r.position() - 1,
                          QStringLiteral("的“%1”（%2）不是%3～%4之间的个数").arg(boxLabel(BoxNP), text).arg(MinNP).arg(MaxNP),
                          error);
    QStringList cells;
    if (!readTextFields(r, 2 * np, cells, error))
        return false;
    QList<QStringList> points;
    for (int k = 0; k < np; ++k)
        points << QStringList{cells[2 * k], cells[2 * k + 1]};
    npOut = np;
    curve = points;
    return true;
}

bool readInput(const Texts& t, Input& in, QString& error)
{
    InputChecker c;
    Input v;
    ParamValues values;
    for (int b = 0; b < BoxCount; ++b)
        values.set(params()[b].key, t.boxes[b]);
    ParamReader r(params(), values, c);
    const ParamRange level = ParamRange::closed(kMinLevel, kMaxLevel);
    v.Q = r.number(QStringLiteral("Q"));
    v.B0 = r.number(QStringLiteral("B0"));
    v.Zd = r.number(QStringLiteral("Zd"));
    v.Zb = r.number(QStringLiteral("Zb"));
    v.t = r.number(QStringLiteral("t"));
    v.Zc = r.number(QStringLiteral("Zc"));
    v.mo = r.number(QStringLiteral("mo"));
    r.number(QStringLiteral("x"));
    if (c.ok()) {
        // The widths are counted on a 16-bit loop counter.
        c.require(widthCount(v.B0) <= 32767,
                  QStringLiteral("“%1”过大，龙口宽度的个数超过32767，请重新输入！")
                      .arg(boxLabel(BoxB0)));
        c.require(v.Zc - v.Zb - v.t > 0,
                  QStringLiteral("“%1”必须高于“%2”与“%3”之和，请重新输入！")
                      .arg(boxLabel(BoxZc), boxLabel(BoxZb), boxLabel(BoxT)));
        // The drop across the dike is taken from the tailwater: it stands
        // in the river, above its bed.
        c.require(v.Zd > v.Zb, QStringLiteral("“%1”必须高于“%2”，请重新输入！")
                                   .arg(boxLabel(BoxZd), boxLabel(BoxZb)));
    }
    int np = 0;
    if (c.ok() && !parsePointCount(t.boxes[BoxNP], np))
        c.fail(pointCountRangeText());
    if (c.ok() && t.curve.size() < np)
        c.fail(QStringLiteral("分流曲线【▽H～Qd】只有%1个点，少于“%2”%3，请重新输入！")
                   .arg(t.curve.size())
                   .arg(boxLabel(BoxNP), t.boxes[BoxNP]));
    const QStringList titles = curveTitles();
    for (int k = 0; k < np && c.ok(); ++k) {
        const QString point = QStringLiteral("分流曲线【▽H～Qd】第%1点的").arg(k + 1);
        v.L.push_back(rangedNumber(c, point + titles[0], t.curve[k].value(0), level));
        v.D.push_back(rangedNumber(c, point + titles[1], t.curve[k].value(1), ParamRange::nonNegative(kMaxFlow)));
        if (c.ok() && k > 0)
            c.require(v.D[size_t(k)] > v.D[size_t(k - 1)],
                      QStringLiteral("分流曲线【▽H～Qd】的分流流量必须逐点增大：第%1点的%2"
                                     "不大于第%3点的，请重新输入！")
                          .arg(k + 1)
                          .arg(titles[1])
                          .arg(k));
    }
    if (!c.ok()) {
        error = c.message();
        return false;
    }
    in = v;
    return true;
}

QString emptyTableReason(const Input& in, const Result& res)
{
    if (!res.rows.empty())
        return QString();
    return QStringLiteral("龙口起始宽度%1 m时，由分流曲线得到的上游水位不高于龙口护底顶面"
                          "（河床高程+护底厚度=%2 m），龙口不过流，没有可以列表的龙口宽度。"
                          "请检查分流曲线和龙口参数！")
        .arg(double(in.B0), 0, 'g', 6)
        .arg(double(in.Zb + in.t), 0, 'g', 6);
}

}  // namespace ldjl
