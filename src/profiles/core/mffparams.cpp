#include "profiles/core/mffparams.h"

#include "platform/core/countbox.h"
#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/core/reporthead.h"

namespace mff {

QString caption() { return QStringLiteral("明渠恒定非均匀渐变流水面曲线计算"); }
QString folderName() { return QStringLiteral("明渠恒定非均匀渐变流水面曲线"); }
QString projectExtension() { return QStringLiteral(".mff"); }

QString usageNotes()
{
    return QStringLiteral("使用说明：\r\n\r\n"
                          "    1）各渠段长dL，从0～K渠段依次填写，共K+1个数据，第一个为0。当水面曲线由上游向下游推算时dL为正值，由下游向上游推算时，dL为负值。\r\n"
                          "    2）本程序适用于渠道、溢洪道、明流隧洞、水电站前池、节制闸、分水闸等的恒定非均匀渐变流水面曲线计算。棱柱形或非棱柱形渠道均可计算。");
}

// The five boxes, in the window's and the file's order. The counts are
// whole numbers checked where they take effect (and again by the reader);
// the discharge, start depth and α carry the ranges the reader refuses by.
const ParamTable& boxTable()
{
    static const ParamTable table = [] {
        ParamTable t;
        t.number(QStringLiteral("Q"), QStringLiteral("渠道计算流量Q（m3/s）"), QStringLiteral("825"),
                 ParamRange::positive(1e5));
        t.whole(QStringLiteral("K"), QStringLiteral("计算渠段分段数"), QStringLiteral("8"),
                ParamRange::closed(1, MaxReaches));
        t.whole(QStringLiteral("N"), QStringLiteral("渠道不相同断面的个数"), QStringLiteral("5"),
                ParamRange::closed(1, MaxTypes));
        t.number(QStringLiteral("H0"), QStringLiteral("起始断面水深H(0)（m）"), QStringLiteral("3.96"),
                 ParamRange::closed(0.001, 1000));
        t.number(QStringLiteral("alpha"), QStringLiteral("动能修正系数α"), QStringLiteral("1.1"),
                 ParamRange::closed(1, 2));
        return t;
    }();
    return table;
}

ParamValues boxValues(const QStringList& boxes) { return ParamValues::fromTexts(boxTable().keys(), boxes); }

QString boxLabel(int box) { return boxTable().paramAt(box).label; }

QString boxDefault(int box) { return boxTable().paramAt(box).defaultText; }

// The rows of a section type's column, top to bottom, with the ranges the
// reader refuses a cell by. The form and the arc flag come from their lists.
const ParamTable& typeTable()
{
    static const ParamTable table = [] {
        const ParamRange slope = ParamRange::nonNegative(100);
        const ParamRange size = ParamRange::nonNegative(1e4);
        ParamTable t;
        t.whole(QStringLiteral("no"), QStringLiteral("断面类型编号"), QString());
        t.list(QStringLiteral("form"), QStringLiteral("断面型式"), formItems());
        t.number(QStringLiteral("n"), QStringLiteral("糙   率n"), QString(), ParamRange::positive(0.5));
        t.number(QStringLiteral("B"), QStringLiteral("底宽B或半径R(m)"), QString(), ParamRange::positive(1e4));
        t.number(QStringLiteral("M1"), QStringLiteral("（左岸）边坡系数M(M1)"), QString(), slope);
        t.number(QStringLiteral("M2"), QStringLiteral("右岸边坡系数M2"), QString(), slope);
        t.number(QStringLiteral("HA"), QStringLiteral("左岸高HA(m)"), QString(), size);
        t.number(QStringLiteral("HBo"), QStringLiteral("右岸高HBo(m)"), QString(), size);
        t.number(QStringLiteral("BA"), QStringLiteral("左岸马道宽BA(m)"), QString(), size);
        t.number(QStringLiteral("BBo"), QStringLiteral("右岸马道宽BBo(m)"), QString(), size);
        t.number(QStringLiteral("MA"), QStringLiteral("左岸上边坡系数MA"), QString(), slope);
        t.number(QStringLiteral("MB"), QStringLiteral("右岸上边坡系数MB"), QString(), slope);
        t.list(QStringLiteral("arc"), QStringLiteral("是否有弧底"), arcItems());
        return t;
    }();
    return table;
}

// The rows of a section's column in the reach table.
const ParamTable& reachTable()
{
    static const ParamTable table = [] {
        ParamTable t;
        t.whole(QStringLiteral("no"), QStringLiteral("分段编号"), QString());
        t.whole(QStringLiteral("type"), QStringLiteral("各分段断面类型编号"), QString());
        t.number(QStringLiteral("dL"), QStringLiteral("各分段长度dL(m)"), QString(), ParamRange::closed(-1e5, 1e5));
        t.number(QStringLiteral("i"), QStringLiteral("各分段纵坡i"), QString(), ParamRange::closed(-1, 1));
        return t;
    }();
    return table;
}

QString typeRowLabel(int row) { return row >= 0 && row < TypeRows ? typeTable()[row].label : QString(); }

QString reachRowLabel(int row) { return row >= 0 && row < ReachRows ? reachTable()[row].label : QString(); }

QStringList formItems()
{
    return {QStringLiteral("复式断面"), QStringLiteral("梯    形"), QStringLiteral("圆    形"),
            QStringLiteral("弧底梯形")};
}

QStringList arcItems() { return {QStringLiteral("是"), QStringLiteral("否")}; }

MffForm formOf(const QString& text)
{
    static const MffForm forms[] = {MffForm::Compound, MffForm::Trapezoid, MffForm::Circle,
                                    MffForm::ArcTrapezoid};
    const int k = formItems().indexOf(text);
    return k >= 0 ? forms[k] : MffForm::None;
}

// The rows 2..12 a form reads.
static int lastRowRead(MffForm form)
{
    switch (form) {
    case MffForm::Compound:
        return 12;
    case MffForm::Trapezoid:
    case MffForm::ArcTrapezoid:
        return 4;
    case MffForm::Circle:
        return 3;
    case MffForm::None:
        break;
    }
    return 12;
}

QStringList markColumn(const QStringList& column, MffForm form)
{
    QStringList c = column;
    while (c.size() < TypeRows)
        c << QString();
    const int last = lastRowRead(form);
    for (int row = 2; row < TypeRows; ++row) {
        if (row > last)
            c[row] = QStringLiteral("--");
        else if (c[row] == QStringLiteral("--"))
            c[row].clear();
    }
    return c;
}

}  // namespace mff

bool readMffInputs(const QStringList& boxes, const MffColumns& types, const MffColumns& reaches,
                   InputChecker& c, MffInput& in)
{
    using namespace mff;
    const ParamValues values = boxValues(boxes);
    ParamReader r(boxTable(), values, c);
    in.Q = r.number(QStringLiteral("Q"));
    // A count is refused with its whole range named, as where it takes effect.
    auto count = [&](const QString& key, int most) {
        int n = 0;
        c.require(!c.ok() || (parseCount(r.text(key), n) && n >= 1 && n <= most),
                  QStringLiteral("“%1”应为1～%2之间的整数，请重新输入！").arg(r.label(key)).arg(most));
        return n;
    };
    const int K = count(QStringLiteral("K"), MaxReaches);
    const int N = count(QStringLiteral("N"), MaxTypes);
    in.H0 = r.number(QStringLiteral("H0"));
    in.alpha = r.number(QStringLiteral("alpha"));
    if (!c.ok())
        return false;

    in.types.clear();
    for (int t = 0; t < N && c.ok(); ++t) {
        const QStringList col = types.value(t);
        const QString where = QStringLiteral("断面类型%1的").arg(t + 1);
        MffType ty;
        ty.form = formOf(col.value(FormRow));
        if (!c.require(ty.form != MffForm::None,
                       QStringLiteral("%1“%2”未选择，请在列表中选择断面型式！").arg(where, typeRowLabel(FormRow))))
            break;
        auto value = [&](int row) {
            const Param& p = typeTable()[row];
            return rangedNumber(c, where + QStringLiteral("“") + p.label + QStringLiteral("”"), col.value(row),
                                p.range);
        };
        ty.n = value(2);
        ty.B = value(3);
        if (ty.form != MffForm::Circle)
            ty.M1 = value(4);
        if (ty.form == MffForm::Compound) {
            ty.M2 = value(5);
            ty.HA = value(6);
            ty.HBo = value(7);
            ty.BA = value(8);
            ty.BBo = value(9);
            ty.MA = value(10);
            ty.MB = value(11);
            c.require(!c.ok() || ty.HA <= ty.HBo,
                      QStringLiteral("%1“%2”不能大于“%3”，请重新输入！").arg(where, typeRowLabel(6), typeRowLabel(7)));
            const int arc = arcItems().indexOf(col.value(ArcRow));
            c.require(!c.ok() || arc >= 0,
                      QStringLiteral("%1“%2”应为“是”或“否”，请在列表中选择！").arg(where, typeRowLabel(ArcRow)));
            ty.arc = arc == 0;
        }
        in.types.push_back(ty);
    }
    in.sections.clear();
    for (int s = 0; s <= K && c.ok(); ++s) {
        const QStringList col = reaches.value(s);
        const QString where = QStringLiteral("第%1分段的").arg(s);
        MffSection sec;
        int type = 0;
        const bool typeOk = parseCount(col.value(TypeNumberRow), type) && type >= 1 && type <= N;
        if (!c.require(typeOk, QStringLiteral("%1“%2”应为1～%3之间的断面类型编号，请在列表中选择！")
                                   .arg(where, reachRowLabel(TypeNumberRow))
                                   .arg(N)))
            break;
        sec.type = type - 1;
        const QString lengthLabel = where + QStringLiteral("“") + reachRowLabel(LengthRow) + QStringLiteral("”");
        sec.dL = rangedNumber(c, lengthLabel, col.value(LengthRow), reachTable()[LengthRow].range);
        sec.i = rangedNumber(c, where + QStringLiteral("“") + reachRowLabel(SlopeRow) + QStringLiteral("”"),
                           col.value(SlopeRow), reachTable()[SlopeRow].range);
        // The reaches run one way: every dL after section 0's (which is not
        // used) is nonzero and has the sign of the first, positive down the
        // channel, negative up it.
        if (s >= 1 && c.ok()) {
            const float first = s == 1 ? sec.dL : in.sections[1].dL;
            c.require(sec.dL != 0 && (sec.dL > 0) == (first > 0),
                      s == 1 ? QStringLiteral("%1不能为0（由上游向下游推算时为正值，由下游向上游推算时为负值），请重新输入！")
                                   .arg(lengthLabel)
                             : QStringLiteral("%1应与第1分段的同号（各分段沿同一方向推算）且不为0，请重新输入！")
                                   .arg(lengthLabel));
        }
        in.sections.push_back(sec);
    }
    return c.ok();
}

void writeMffProject(ProjectFileWriter& w, const QString& name, const QStringList& boxes,
                     const MffColumns& types, const MffColumns& reaches)
{
    w.add(name, QStringLiteral("工程名称"));
    writeParams(w, mff::boxTable(), mff::boxValues(boxes));
    for (const QStringList& col : types)
        for (int row = 0; row < mff::TypeRows; ++row)
            w.add(col.value(row), mff::typeRowLabel(row));
    for (const QStringList& col : reaches)
        for (int row = 0; row < mff::ReachRows; ++row)
            w.add(col.value(row), mff::reachRowLabel(row));
}

bool readMffProject(ProjectFileReader& r, MffProject& p, QString* error)
{
    MffProject t;
    if (!r.next(t.name, error))
        return false;
    ParamValues boxes;
    if (!readParams(r, mff::boxTable(), boxes, error))
        return false;
    for (const QString& key : mff::boxTable().keys())
        t.boxes << boxes.text(key);
    int K = 0, N = 0;
    if (!parseCount(t.boxes[mff::ReachCountBox], K) || !parseCount(t.boxes[mff::TypeCountBox], N) || K < 0
        || N < 0 || K > mff::MaxReaches || N > mff::MaxTypes) {
        if (error)
            *error = projectNotOursText();
        return false;
    }
    auto readColumns = [&](int count, int rows, MffColumns& cols) {
        for (int k = 0; k < count; ++k) {
            QStringList col;
            for (int row = 0; row < rows; ++row) {
                QString v;
                if (!r.next(v, error))
                    return false;
                col << v;
            }
            cols << col;
        }
        return true;
    };
    if (!readColumns(N, mff::TypeRows, t.types) || !readColumns(K + 1, mff::ReachRows, t.reaches))
        return false;
    p = std::move(t);
    return true;
}

void writeMffReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                    const QStringList& boxes, const MffColumns& types, const MffColumns& reaches,
                    const MffResult& r)
{
    using namespace mff;
    writeEmptyLineHead(rep, when, ReportDateForm::DateBlankTime,
                       {QStringLiteral("计算类型：明渠恒定非均匀渐变流水面曲线计算"),
                        QStringLiteral("工程名称：") + projectName,
                        QStringLiteral("参考资料：(1)《水利水电工程设计计算程序集》"),
                        QStringLiteral("          (2)《水力计算手册》(第二版，中国水利水电出版社，2006)")});
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    for (int b = 0; b < BoxCount; ++b)
        rep.line(boxLabel(b) + QStringLiteral("：") + boxes.value(b));
    const QChar dash = QLatin1Char('-');
    rep.line(QString(45, dash) + QStringLiteral("断面水力要素") + QString(49, dash));
    rep.line(QStringLiteral("断面类型编号 断面型式   n  B或R(m)   M(M1)   M2   HA(m)   HBo(m)   BA(m)   BBo(m)   MA   MB  是否有弧底"));
    for (const QStringList& col : types) {
        QString line;
        for (int row = 0; row < TypeRows; ++row)
            line += col.value(row) + QString(5, QLatin1Char(' '));
        rep.line(line);
    }
    rep.line(QString(106, dash));
    rep.line(QString(24, dash) + QStringLiteral("各分段数据") + QString(29, dash));
    QString labels;
    for (int row = 0; row < ReachRows; ++row)
        labels += reachRowLabel(row) + QLatin1Char(' ');
    rep.line(labels);
    for (const QStringList& col : reaches) {
        QString line;
        for (int row = 0; row < ReachRows; ++row)
            line += col.value(row) + QString(15, QLatin1Char(' '));
        rep.line(line);
    }
    rep.line(QString(63, dash));
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line();
    const QString stars(83, QLatin1Char('*'));
    rep.line(stars);
    rep.line(QStringLiteral("分段  水深h  正常水深ho  临界水深hk  流速v  分段长dL  累计长L  曲线类型"));
    const QString gap(5, QLatin1Char(' '));
    for (int s = 0; s < int(r.rows.size()); ++s) {
        const MffRow& row = r.rows[size_t(s)];
        rep.line(QString::number(s) + gap + numfmt::fixed(row.h, 3, false) + gap
                 + numfmt::fixed(row.h0, 3, false) + gap + numfmt::fixed(row.hk, 3, false) + gap
                 + numfmt::fixed(row.v, 3, false) + gap + numfmt::fixed(row.dL, 3, false) + gap
                 + numfmt::fixed(row.L, 3, false) + gap + row.curve);
    }
    if (!r.ok())
        rep.line(mffStopText(r));
    rep.line(stars);
}

QString mffStopText(const MffResult& r)
{
    const int s = r.stopSection;
    switch (r.stop) {
    case MffStop::None:
        return QString();
    case MffStop::NoNormalDepth:
        return QStringLiteral("第%1分段：在0～20m(圆形断面0～2R)内求不出正常水深，计算停止。请核对该分段的数据！").arg(s);
    case MffStop::NoCriticalDepth:
        return QStringLiteral("第%1分段：在0～20m(圆形断面0～2R)内求不出临界水深，计算停止。请核对该分段的数据！").arg(s);
    case MffStop::EmptyBracket:
        return QStringLiteral("第%1分段：水深搜索区间的上限不大于下限（临界水深小于0.1m），，计算停止。请核对该分段的数据！").arg(s);
    case MffStop::NoDepth:
        return QStringLiteral("第%1分段：在水面曲线类型给出的水深区间内求不出满足能量方程的水深，计算停止。请核对该分段的数据！").arg(s);
    case MffStop::NotConverged:
        return QStringLiteral("第%1分段：水深二分迭代%2次仍未收敛，计算停止。").arg(s).arg(kMffMaxRounds);
    }
    return QString();
}
