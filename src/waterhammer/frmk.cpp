#include "waterhammer/frmk.h"

#include "platform/captions.h"
#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/uiservices.h"
#include "platform/windowregistry.h"
#include "waterhammer/core/kresparams.h"
#include "waterhammer/core/wavespeed.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kName = QStringLiteral("FrmK");

}  // namespace

KTarget KTarget::coefficient(QWidget* caller, std::function<void(const QString&)> write)
{
    KTarget t;
    t.kind = Kind::Coefficient;
    t.caller = caller;
    t.write = std::move(write);
    return t;
}

KTarget KTarget::waveSpeed(QWidget* caller, std::function<WaveSpeedSource()> read,
                           std::function<void(const QString&)> write)
{
    KTarget t;
    t.kind = Kind::WaveSpeed;
    t.caller = caller;
    t.read = std::move(read);
    t.write = std::move(write);
    return t;
}

FrmK::FrmK(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(kreswin::caption());
    const ParamTable& t = kreswin::params();
    const QStringList& keys = kreswin::boxKeys();
    for (int b = 0; b < 13; ++b) {
        TxtCS[size_t(b)] = named<NumericLineEdit>(this, QStringLiteral("TxtCS(%1)").arg(b));
        TxtCS[size_t(b)]->setSelectAllMode(SelectAllMode::OnClick);
        TxtCS[size_t(b)]->setText(t.at(keys[b]).defaultText);
        const int li = kreswin::labelIndexOfBox(b);
        Label1[size_t(li)] = named<QLabel>(this, QStringLiteral("Label1(%1)").arg(li), t.at(keys[b]).label);
    }
    TxtCS[kreswin::kResultBox]->setReadOnly(true);

    auto boxRow = [this](QGridLayout* g, int row, int box) {
        QLabel* label = Label1[size_t(kreswin::labelIndexOfBox(box))];
        g->addWidget(label, row, 0);
        g->addWidget(TxtCS[size_t(box)], row, 1);
        labelFor(label, TxtCS[size_t(box)]);
    };
    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    boxRow(top, 0, kreswin::kRadiusBox);
    outer->addLayout(top);
    for (int i = 0; i < kres::kTermCount; ++i) {
        Frame1[size_t(i)] = named<QGroupBox>(this, QStringLiteral("Frame1(%1)").arg(i), kreswin::termCaption(i));
        auto* g = new QGridLayout(Frame1[size_t(i)]);
        g->setContentsMargins(9, 18, 9, 6);
        int row = 0;
        for (int b : kreswin::termBoxes(i)) {
            TxtCS[size_t(b)]->setParent(Frame1[size_t(i)]);
            Label1[size_t(kreswin::labelIndexOfBox(b))]->setParent(Frame1[size_t(i)]);
            boxRow(g, row++, b);
        }
        outer->addWidget(Frame1[size_t(i)]);
        // The tick sits on the frame's top edge but belongs to the window, so
        // that a disabled frame can be ticked again.
        Check1[size_t(i)] = named<QCheckBox>(this, QStringLiteral("Check1(%1)").arg(i));
        Check1[size_t(i)]->setChecked(i == kres::index(kres::Term::Steel));
        // Its caption is the frame's title it stands on.
        Check1[size_t(i)]->setAccessibleName(heardCaption(Frame1[size_t(i)]->title()));
        Frame1[size_t(i)]->installEventFilter(this);
        connect(Check1[size_t(i)], &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
    }
    auto* bottom = new QGridLayout;
    boxRow(bottom, 0, kreswin::kResultBox);
    outer->addLayout(bottom);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Command1 = named<QPushButton>(this, "Command1", QStringLiteral("开始计算"));
    Command2 = named<QPushButton>(this, "Command2", QStringLiteral("返回"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &FrmK::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmK::Command2_Click);
    Check1_Click(0);
}

FrmK::~FrmK() = default;

FrmK* FrmK::open(const QString& radiusText, const KTarget& target)
{
    if (!isWindowRegistered(kName))
        registerWindow(kName, [] { return new FrmK; });
    auto* w = qobject_cast<FrmK*>(loadWindow(kName));
    // A hidden one was closed (its deletion is pending) or never shown:
    // every opening after a close starts from the defaults.
    if (w && !w->isVisible()) {
        unloadWindow(kName);
        w = qobject_cast<FrmK*>(loadWindow(kName));
    }
    if (!w)
        return nullptr;
    w->retarget(radiusText, target);
    showWindow(kName);
    return w;
}

void FrmK::retarget(const QString& radiusText, const KTarget& target)
{
    m_target = target;
    if (!radiusText.isEmpty())
        TxtCS[kreswin::kRadiusBox]->setText(radiusText);
    // A K computed for another pipe is not handed to this one.
    m_hasK = false;
    m_k = 0;
    TxtCS[kreswin::kResultBox]->clear();
}

bool FrmK::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        && qobject_cast<QGroupBox*>(watched))
        placeCheckBoxes();
    return QWidget::eventFilter(watched, event);
}

void FrmK::placeCheckBoxes()
{
    for (int i = 0; i < kres::kTermCount; ++i) {
        QCheckBox* c = Check1[size_t(i)];
        const QRect f = Frame1[size_t(i)]->geometry();
        const QSize s = c->sizeHint();
        c->setGeometry(f.right() - s.width() - 8, f.top(), s.width(), s.height());
        c->raise();
    }
}

void FrmK::Check1_Click(int)
{
    for (int i = 0; i < kres::kTermCount; ++i)
        Frame1[size_t(i)]->setEnabled(Check1[size_t(i)]->isChecked());
}

void FrmK::Command1_Click()
{
    ParamValues values;
    const QStringList& keys = kreswin::boxKeys();
    for (int b = 0; b < 12; ++b)
        values.set(keys[b], TxtCS[size_t(b)]->text());
    bool ticked[kres::kTermCount];
    for (int i = 0; i < kres::kTermCount; ++i)
        ticked[i] = Check1[size_t(i)]->isChecked();
    // A refused run leaves no K behind to hand back.
    m_hasK = false;
    m_k = 0;
    TxtCS[kreswin::kResultBox]->clear();
    InputChecker in;
    const kres::Input input = kreswin::readInput(values, ticked, in);
    if (!in.ok()) {
        showMessage(this, InputChecker::title(), in.message(), MsgIcon::Exclamation);
        return;
    }
    const float k = kres::resistanceK(input);
    // A K is handed back only when a pipe can have it: the range the
    // single-pipe window takes for its K row.
    const ParamRange& usable = kreswin::resultRange();
    if (!usable.contains(double(k))) {
        const QString got = std::isfinite(k) ? QStringLiteral("算得的K为") + numfmt::generalText(k)
                                             : QStringLiteral("算不出有限的K");
        showMessage(this, InputChecker::title(),
                    QStringLiteral("抗力系数K的合理值%1，由所填参数%2，请检查所勾选各项的参数！")
                        .arg(usable.describe(), got),
                    MsgIcon::Exclamation);
        return;
    }
    m_k = k;
    m_hasK = true;
    TxtCS[kreswin::kResultBox]->setText(numfmt::fixed(k, 1, true));
}

QString FrmK::handBackText(QString& why) const
{
    if (!m_hasK || !(m_k > 0)) {
        why = QStringLiteral("尚未求得抗力系数K，请先点击“开始计算”，再点击“返回”！");
        return QString();
    }
    if (m_target.kind == KTarget::Kind::None || !m_target.caller || !m_target.write) {
        why = QStringLiteral("提出计算请求的窗口已经关闭，计算结果无处返回！");
        return QString();
    }
    if (m_target.kind == KTarget::Kind::Coefficient)
        return numfmt::generalText(m_k);
    const WaveSpeedSource src = m_target.read ? m_target.read() : WaveSpeedSource{};
    if (!src.missing.isEmpty()) {
        why = src.missing;
        return QString();
    }
    InputChecker in;
    const float d = in.number(src.dLabel, src.d, Need::Positive);
    const float ew = in.number(src.ewLabel, src.ew, Need::Positive);
    const float rho = in.number(src.rhoLabel, src.rho, Need::Positive);
    if (!in.ok()) {
        why = QStringLiteral("无法计算波速：") + in.message();
        return QString();
    }
    const float c = waveSpeed(ew, rho, m_k, float(double(d) / 2));
    if (!isUsableWaveSpeed(c)) {
        why = QStringLiteral("由这些参数算不出可用的波速，请检查管径、Ew和ρ！");
        return QString();
    }
    return numfmt::fixed(c, 1, false);
}

void FrmK::Command2_Click()
{
    QString why;
    const QString text = handBackText(why);
    if (text.isEmpty()) {
        showMessage(this, QStringLiteral("提示"), why, MsgIcon::Exclamation);
        return;
    }
    m_target.write(text);
    emit handedBack(text);
    close();
}
