#include "wave/wavedialogs.h"

#include "platform/captions.h"
#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/report.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/uiservices.h"
#include "platform/windowkeeper.h"
#include "wave/core/waveparams.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

using namespace wave;

bool writeSubReport(QWidget* dialog, const WaveHost& host, const QString& suffix, const QStringList& lines)
{
    if (!host.nameProblem.isEmpty()) {
        showMessage(dialog, QStringLiteral("提示"), host.nameProblem, MsgIcon::Exclamation);
        return false;
    }
    ReportWriter rep;
    for (const QString& l : lines)
        rep.line(l);
    QString err;
    if (!rep.save(host.subReportPath(suffix), &err)) {
        showMessage(dialog, QStringLiteral("错误"), err, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

namespace {

QLineEdit* numberBox(QWidget* parent, const QString& name, const QString& text)
{
    auto* box = named<QLineEdit>(parent, name, text);
    installNumericFilter(box);
    installSelectAll(box, SelectAllMode::OnClick);
    return box;
}

QLineEdit* resultBox(QWidget* parent, const QString& name)
{
    auto* box = named<QLineEdit>(parent, name);
    box->setReadOnly(true);
    return box;
}

// The two buttons side by side below the rows, the compute button first.
void layOut(QDialog* d, QFormLayout* rows, QPushButton* compute, QPushButton* back)
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(compute);
    buttons->addWidget(back);
    auto* outer = new QVBoxLayout(d);
    outer->addLayout(rows);
    labelFormRows(rows);
    outer->addLayout(buttons);
    QObject::connect(back, &QPushButton::clicked, d, &QDialog::reject);
}

void refuse(QWidget* d, const QString& message)
{
    showMessage(d, InputChecker::title(), message, MsgIcon::Exclamation);
}

QString fetchLengthLabel(Code code) { return code == Code::Dike ? QStringLiteral("ri(m)") : QStringLiteral("Di(m)"); }
QString fetchResultLabel(Code code)
{
    return code == Code::Dike ? QStringLiteral("等效风区长度Fe(m)") : QStringLiteral("等效风区长度De(m)");
}

} // namespace

// ---------------------------------------------------------------------------

FrmF::FrmF(const WaveHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("FrmF"));
    setWindowTitle(QStringLiteral("等效风区长度计算"));
    keepWindow(this);   // read in order, fitted to the screen, as every window is
    LblF[0] = named<QLabel>(this, "LblF(0)", QStringLiteral("索引(i)"));
    LblF[1] = named<QLabel>(this, "LblF(1)", QStringLiteral("Δα（°）"));
    LblF[2] = named<QLabel>(this, "LblF(2)", fetchLengthLabel(host.code));
    LblFR = named<QLabel>(this, "LblFR", fetchResultLabel(host.code));
    TxtFi = resultBox(this, QStringLiteral("TxtFi"));
    TxtFi->setText(QStringLiteral("-6"));
    UpDown1 = named<QSpinBox>(this, "UpDown1");
    UpDown1->setRange(-6, 6);
    UpDown1->setValue(-6);
    CboF = named<QComboBox>(this, "CboF");
    CboF->setToolTip(QStringLiteral("射线ri与主风向上射线r0之间的夹角αi=i×Δα"));
    TxtF = numberBox(this, QStringLiteral("TxtF"), QStringLiteral("1500"));
    TxtF->setToolTip(QStringLiteral("在主风向两侧各45°范围内，每隔Δα角由计算点引到对岸的射线长度"));
    TxtFR = resultBox(this, QStringLiteral("TxtFR"));
    CmdF = named<QPushButton>(this, "CmdF", QStringLiteral("计 算"));
    CmdFC = named<QPushButton>(this, "CmdFC", QStringLiteral("返 回"));

    auto* index = new QHBoxLayout;
    index->addWidget(TxtFi, 1);
    index->addWidget(UpDown1);
    auto* rows = new QFormLayout;
    rows->addRow(LblF[0], index);
    rows->addRow(LblF[1], CboF);
    rows->addRow(LblF[2], TxtF);
    rows->addRow(LblFR, TxtFR);
    layOut(this, rows, CmdF, CmdFC);

    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) { TxtFi->setText(QString::number(v)); });
    connect(TxtFi, &QLineEdit::textChanged, this, [this] { TxtFi_Change(); });
    connect(TxtF, &QLineEdit::textChanged, this, [this] { TxtF_Change(); });
    connect(CboF, &QComboBox::activated, this, [this] { CboF_Click(); });
    connect(CmdF, &QPushButton::clicked, this, &FrmF::CmdF_Click);

    // Load: thirteen lengths of the length box's number, Δα 7.5°.
    m_in.lengths.fill(1500.0f);
    m_typed.fill(1500.0);
    CboF->addItems({QStringLiteral("7.5"), QStringLiteral("15")});
    CboF->setCurrentIndex(0);
    CboF_Click();
}

void FrmF::CboF_Click()
{
    const bool wide = CboF->currentIndex() == 1;
    const int n = wide ? 3 : 6;
    m_in.stepCount = 2 * n;  // before the index, so the index shows position 0
    m_in.stepText = CboF->currentText();
    {
        const QSignalBlocker block(UpDown1);
        UpDown1->setRange(-n, n);
        UpDown1->setValue(-n);
    }
    TxtFi->setText(QString::number(-n));
    TxtFi_Change();  // the text may not have changed: show position 0 all the same
}

void FrmF::TxtFi_Change()
{
    const int k = TxtFi->text().toInt() + m_in.stepCount / 2;
    if (k >= 0 && k < kFetchPositions)
        TxtF->setText(numfmt::generalText(m_in.lengths[size_t(k)]));
}

void FrmF::TxtF_Change()
{
    // A box that holds no number ("", "-", ".") keeps the radial's last length.
    const int k = TxtFi->text().toInt() + m_in.stepCount / 2;
    float v = 0;
    double typed = 0;
    if (k >= 0 && k < kFetchPositions && parseNumber(TxtF->text(), v) && parseNumber(TxtF->text(), typed)) {
        m_in.lengths[size_t(k)] = v;
        m_typed[size_t(k)] = typed;
    }
}

void FrmF::CmdF_Click()
{
    const QString label = LblF[2]->text();
    float shown = 0;
    if (!parseNumber(TxtF->text(), shown)) {
        refuse(this, inputNotNumberText(label));
        return;
    }
    const ParamRange& range = helperParams().at(QStringLiteral("r")).range;
    for (int j = 0; j <= m_in.stepCount; ++j) {
        if (!range.admits(m_typed[size_t(j)])) {
            refuse(this, outOfRangeText(QStringLiteral("%1（i=%2）").arg(label).arg(j - m_in.stepCount / 2), range));
            return;
        }
    }
    const float fe = equivalentFetch(m_in);
    // What the fetch box gets is cut to one decimal: it must be a length.
    if (!std::isfinite(fe) || !(numfmt::cutValue(fe, 1) > 0)) {
        refuse(this, QStringLiteral("各射线长度算得的“%1”为0，不能作为风区长度，请重新输入！").arg(LblFR->text()));
        return;
    }
    TxtFR->setText(numfmt::cutText(fe, 1));
    m_host.writeBox(TxtFR->text());
    writeSubReport(this, m_host, QStringLiteral("_Fe.txt"), fetchSubReport(m_in, m_host.code));
}

// ---------------------------------------------------------------------------

FrmMe::FrmMe(const WaveHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("FrmMe"));
    setWindowTitle(QStringLiteral("折算坡度系数me"));
    keepWindow(this);   // read in order, fitted to the screen, as every window is
    const char* labels[] = {"m上", "m下", "dw(m)", "B(m)", "me"};
    const char* texts[] = {"3", "1.8", "0.5", "2", ""};
    const char* tips[] = {"平台以上的斜坡坡率", "平台以下的斜坡坡率",
                          "平台上的水深,当平台在静水位以上时取正值;当平台在静水位以下时取负值", "平台宽度",
                          "折算坡度系数me"};
    auto* rows = new QFormLayout;
    for (int k = 0; k < 5; ++k) {
        Lblm[size_t(k)] = named<QLabel>(this, QStringLiteral("Lblm(%1)").arg(k), QString::fromUtf8(labels[k]));
        const QString name = QStringLiteral("Txtm(%1)").arg(k);
        Txtm[size_t(k)] = k < 4 ? numberBox(this, name, QString::fromUtf8(texts[k])) : resultBox(this, name);
        Txtm[size_t(k)]->setToolTip(QString::fromUtf8(tips[k]));
        rows->addRow(Lblm[size_t(k)], Txtm[size_t(k)]);
    }
    Cmdms = named<QPushButton>(this, "Cmdms", QStringLiteral("计  算"));
    Cmdmc = named<QPushButton>(this, "Cmdmc", QStringLiteral("返  回"));
    layOut(this, rows, Cmdms, Cmdmc);
    connect(Cmdms, &QPushButton::clicked, this, &FrmMe::Cmdms_Click);
}

void FrmMe::Cmdms_Click()
{
    InputChecker in;
    SlopeInput s;
    s.code = m_host.code;
    const ParamTable& t = helperParams();
    auto read = [&](int k, const char* key) {
        return rangedNumber(in, Lblm[size_t(k)]->text(), Txtm[size_t(k)]->text(),
                            t.at(QString::fromLatin1(key)).range);
    };
    s.mUp = read(0, "mUp");
    s.mDown = read(1, "mDown");
    s.dw = read(2, "dw");
    s.B = read(3, "B");
    if (!in.ok()) {
        refuse(this, in.message());
        return;
    }
    ElementsInput ei;
    QString err;
    if (!m_host.elementsInput(ei, &err)) {
        refuse(this, QStringLiteral("波浪要素的输入数据有误：") + err);
        return;
    }
    const Elements e = CalcWaveElements(ei);
    if (!e.lengthConverged || !std::isfinite(e.length) || e.length <= 0 || !std::isfinite(e.heightMean)
        || e.heightMean <= 0) {
        refuse(this, QStringLiteral("由波浪爬高计算窗口的输入数据得不到可用的波长L和平均波高，请检查输入数据！"));
        return;
    }
    s.length = e.length;
    s.heightMean = e.heightMean;
    s.meanDepth = ei.d;
    const SlopeResult r = equivalentSlope(s);
    if (!std::isfinite(r.me) || r.me <= 0) {
        refuse(this, QStringLiteral("折算坡度系数me的计算结果不合理，请检查输入数据！"));
        return;
    }
    Txtm[4]->setText(r.text);
    m_host.writeBox(r.text);
    // The box's own check runs first; its "m>5" message is never hidden by
    // the note of the berm.
    float m = 0;
    if (parseNumber(r.text, m) && m <= kMaxSlopeM) {
        if (r.status == SlopeStatus::SingleSlope)
            m_host.setStatus(singleSlopeStatus(), true);
        else if (r.status == SlopeStatus::Standard)
            m_host.setStatus(standardStatus(), false);
    }
    writeSubReport(this, m_host, QStringLiteral("_me.txt"), slopeSubReport(s, r));
}

// ---------------------------------------------------------------------------

FrmV::FrmV(const WaveHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("FrmV"));
    setWindowTitle(QStringLiteral("计算风速V"));
    keepWindow(this);   // read in order, fitted to the screen, as every window is
    auto* rows = new QFormLayout;
    TxtV[0] = numberBox(this, QStringLiteral("TxtV(0)"), QStringLiteral("15"));
    TxtV[1] = resultBox(this, QStringLiteral("TxtV(1)"));
    rows->addRow(named<QLabel>(this, "LblV(0)", QStringLiteral("历年汛期最大风速平均值(m/s)")), TxtV[0]);
    rows->addRow(named<QLabel>(this, "LblV(1)", QStringLiteral("计算风速V(m/s)")), TxtV[1]);
    CmdV = named<QPushButton>(this, "CmdV", QStringLiteral("计 算"));
    CmdVC = named<QPushButton>(this, "CmdVC", QStringLiteral("返 回"));
    layOut(this, rows, CmdV, CmdVC);
    connect(CmdV, &QPushButton::clicked, this, &FrmV::CmdV_Click);
}

void FrmV::CmdV_Click()
{
    const Param& p = helperParams().at(QStringLiteral("Vmean"));
    double vMean = 0;
    if (!parseNumber(TxtV[0]->text(), vMean)) {
        refuse(this, inputNotNumberText(p.label));
        return;
    }
    if (!p.range.contains(vMean)) {
        refuse(this, outOfRangeText(p.label, p.range));
        return;
    }
    TxtV[1]->setText(designWindText(designWindSpeed(vMean)));
    m_host.writeBox(TxtV[1]->text());
    writeSubReport(this, m_host, QStringLiteral("_V.txt"), designWindSubReport(TxtV[0]->text()));
}

FrmW::FrmW(const WaveHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("FrmW"));
    setWindowTitle(QStringLiteral("计算风速W10"));
    keepWindow(this);   // read in order, fitted to the screen, as every window is
    auto* rows = new QFormLayout;
    CboW = named<QComboBox>(this, "CboW");
    CboW->addItems(heightItems());
    CboW->setCurrentIndex(CboW->findText(heightDefault()));
    TxtV[0] = numberBox(this, QStringLiteral("TxtV(0)"), QStringLiteral("15"));
    TxtV[1] = resultBox(this, QStringLiteral("TxtV(1)"));
    rows->addRow(named<QLabel>(this, "LblV(0)", QStringLiteral("距水面的高度Z(m)")), CboW);
    rows->addRow(named<QLabel>(this, "LblV(2)", QStringLiteral("距水面上空Z高度处10min的平均风速Wz(m/s)")), TxtV[0]);
    rows->addRow(named<QLabel>(this, "LblV(1)", QStringLiteral("距水面上空10m高度处10min的平均风速W10(m/s)")),
                 TxtV[1]);
    CmdV = named<QPushButton>(this, "CmdV", QStringLiteral("计 算"));
    CmdVC = named<QPushButton>(this, "CmdVC", QStringLiteral("返 回"));
    layOut(this, rows, CmdV, CmdVC);
    connect(CmdV, &QPushButton::clicked, this, &FrmW::CmdV_Click);
}

void FrmW::CmdV_Click()
{
    InputChecker in;
    const Param& p = helperParams().at(QStringLiteral("Wz"));
    const float wz = rangedNumber(in, p.label, TxtV[0]->text(), p.range);
    if (!in.ok()) {
        refuse(this, in.message());
        return;
    }
    const int z = CboW->currentText().toInt();
    TxtV[1]->setText(numfmt::cutText(windAt10m(z, wz), 2));
    m_host.writeBox(TxtV[1]->text());
    writeSubReport(this, m_host, QStringLiteral("_W.txt"), wind10SubReport(z, wz));
}
