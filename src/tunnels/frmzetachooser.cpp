#include "tunnels/frmzetachooser.h"

#include "platform/captions.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/twips.h"
#include "tunnels/core/tunnelparams.h"
#include "tunnels/zetapictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace zeta;

namespace {

// The parameter boxes' control name of each parametrised fitting.
QString paramBoxName(int type, int k)
{
    const int number = type == 0 ? 1 : (type == 1 ? 2 : type);
    return QStringLiteral("TxtZita%1(%2)").arg(number).arg(k);
}

QLabel* redLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Label24"));
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

QLineEdit* greenBox(QWidget* parent, const QString& name)
{
    auto* box = named<QLineEdit>(parent, name, QStringLiteral("0"));
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #c8f0c8; }"));
    box->setFixedWidth(twipsToPx(735));
    box->setEnabled(false);
    installNumericFilter(box);
    return box;
}

// A fitting's picture, laid out at its size when the window opens and
// drawn when it is first shown: the chooser holds 22 pictures and shows one
// at a time, most of them never.
QLabel* fittingPicture(QWidget* parent, int type)
{
    auto* img = new LazyPicture(parent, [type] { return zetaFittingPicture(type); });
    img->setMinimumSize(zetaFittingPictureSize(type));
    img->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return img;
}

}  // namespace

RadialChartPicture::RadialChartPicture(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFixedSize(zetaFittingPictureSize(RadialGate));
}

QSize RadialChartPicture::sizeHint() const { return zetaFittingPictureSize(RadialGate); }

QPointF RadialChartPicture::toChart(QPointF px) const { return radialPixelToChart(px, QSizeF(size())); }

void RadialChartPicture::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        m_picture = zetaFittingPicture(RadialGate);
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
    if (!m_hasCross)
        return;
    const double x = m_cross.x(), y = m_cross.y();
    const QSizeF sz(size());
    p.setPen(QPen(Qt::red, 1));
    if (x > -0.05 && x < 1.02) {
        p.drawLine(radialChartToPixel(QPointF(x, -0.05), sz), radialChartToPixel(QPointF(x, 0.25), sz));
        if (y > -0.05 && y < 0.25)
            p.drawLine(radialChartToPixel(QPointF(-0.05, y), sz), radialChartToPixel(QPointF(1.02, y), sz));
    }
}

void RadialChartPicture::mouseMoveEvent(QMouseEvent* e)
{
    m_cross = toChart(e->position());
    m_hasCross = true;
    update();
    emit pointerMoved(m_cross.x(), m_cross.y());
}

void RadialChartPicture::mousePressEvent(QMouseEvent* e)
{
    const QPointF c = toChart(e->position());
    emit pressed(c.x(), c.y());
}

ZetaChooserFrame::ZetaChooserFrame(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("FraZita"));
    setTitle(QStringLiteral("表1-1-3  局部水头损失系数ζ"));
    setStyleSheet(QStringLiteral("QGroupBox#FraZita { color: blue; }"));
    setAutoFillBackground(true);

    CboZita = named<QComboBox>(this, "CboZita");
    CboZita->addItems(tunnel::zitaItems());
    CboZita->setFixedWidth(twipsToPx(4260));
    LblZita = named<QLabel>(this, "LblZita", m_chooser.label());
    LblZita->setStyleSheet(QStringLiteral("color: red;"));
    LblZita->setMinimumWidth(twipsToPx(1575));
    CmdZita = named<QPushButton>(this, "CmdZita", QStringLiteral("返回"));

    // One page a fitting, its controls made when the fitting is first
    // chosen: the chooser opens at the first and most users look at a few
    // of the 22 (the pages held about 2 MB of controls).
    auto* pagesHost = new QWidget(this);
    m_pages = new QStackedLayout(pagesHost);
    for (int t = 0; t < FittingCount; ++t) {
        m_page[t] = named<QWidget>(pagesHost, QStringLiteral("PicZita(%1)").arg(t));
        m_pages->addWidget(m_page[t]);
    }

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(CboZita);
    top->addSpacing(20);
    top->addWidget(LblZita);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CmdZita);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(pagesHost, 1);
    outer->addLayout(bottom);

    connect(CboZita, &QComboBox::activated, this, [this](int) { CboZita_Click(); });
    connect(CmdZita, &QPushButton::clicked, this, &ZetaChooserFrame::CmdZita_Click);

    CboZita->setCurrentIndex(0);
    CboZita_Click();
    hide();
}

void ZetaChooserFrame::buildPage(int t)
{
    if (CheckZita[t])
        return;
    QWidget* page = m_page[t];
    auto* bar = new QHBoxLayout;
    CheckZita[t] = named<QCheckBox>(page, QStringLiteral("CheckZita(%1)").arg(t), QStringLiteral("选择"));
    CheckZita[t]->setStyleSheet(QStringLiteral("color: blue;"));
    bar->addWidget(CheckZita[t]);
    QLabel* zeta = redLabel(page, QStringLiteral("ζ="));
    bar->addWidget(zeta);
    TxtZita[t] = greenBox(page, QStringLiteral("TxtZita(%1)").arg(t));
    bar->addWidget(TxtZita[t]);
    labelFor(zeta, TxtZita[t]);
    const QStringList labels = parameterLabels(t);
    for (int k = 0; k < labels.size(); ++k) {
        QLineEdit* box = greenBox(page, paramBoxName(t, k));
        if ((labels[k] == QLatin1String("θ=") && t == 9) || labels[k] == QLatin1String("α="))
            box->setToolTip(QStringLiteral("输入角度"));
        m_params[t] << box;
        connect(box, &QLineEdit::textEdited, this, [this, t, k] { Params_Change(t, k); });
    }
    // On the diffuser's picture k stands before the two areas.
    QVector<int> order;
    for (int k = 0; k < labels.size(); ++k)
        order << k;
    if (t == 4)
        order = {2, 0, 1};
    for (int k : order) {
        bar->addSpacing(12);
        QLabel* label = redLabel(page, labels[k]);
        bar->addWidget(label);
        bar->addWidget(m_params[t][k]);
        labelFor(label, m_params[t][k]);
    }
    bar->addStretch(1);
    if (t == RadialGate) {
        Label25 = named<QLabel>(page, "Label25");
        Label25->setMinimumWidth(twipsToPx(1400));
        bar->addWidget(Label25);
    }
    auto* col = new QVBoxLayout(page);
    col->addLayout(bar);
    if (t == RadialGate) {
        auto* chart = new RadialChartPicture(page);
        chart->setObjectName(QStringLiteral("PicZitaChart"));
        col->addWidget(chart);
        connect(chart, &RadialChartPicture::pointerMoved, this, &ZetaChooserFrame::PicZita_MouseMove);
        connect(chart, &RadialChartPicture::pressed, this, &ZetaChooserFrame::PicZita_MouseDown);
    } else {
        col->addWidget(fittingPicture(page, t));
    }
    col->addStretch(1);
    connect(CheckZita[t], &QCheckBox::clicked, this, [this, t] { CheckZita_Click(t); });
    connect(TxtZita[t], &QLineEdit::textEdited, this, [this, t] { TxtZita_Change(t); });

    // The tab key goes through the pages' controls in the fittings' order,
    // as if every page had been made with the chooser.
    QWidget* before = CmdZita;
    for (int s = t - 1; s >= 0; --s) {
        if (CheckZita[s]) {
            before = m_params[s].isEmpty() ? static_cast<QWidget*>(TxtZita[s]) : m_params[s].back();
            break;
        }
    }
    QList<QWidget*> inOrder{CheckZita[t], TxtZita[t]};
    for (QLineEdit* box : m_params[t])
        inOrder << box;
    for (QWidget* w : inOrder) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
}

void ZetaChooserFrame::refresh()
{
    m_refreshing = true;
    LblZita->setText(m_chooser.label());
    for (int t = 0; t < FittingCount; ++t) {
        if (!CheckZita[t])
            continue;  // not made yet: made with the chooser's state
        const bool on = m_chooser.ticked(t);
        CheckZita[t]->setChecked(on);
        if (TxtZita[t]->text() != m_chooser.zetaText(t))
            TxtZita[t]->setText(m_chooser.zetaText(t));
        TxtZita[t]->setEnabled(on);
        for (QLineEdit* box : m_params[t])
            box->setEnabled(on);
    }
    m_refreshing = false;
}

void ZetaChooserFrame::CboZita_Click()
{
    const int t = CboZita->currentIndex();
    buildPage(t);
    m_pages->setCurrentIndex(t);
    m_chooser.choose(t);
    refresh();
}

void ZetaChooserFrame::CheckZita_Click(int index)
{
    if (index != m_chooser.current())
        return;
    m_chooser.setTicked(CheckZita[index]->isChecked());
    refresh();
}

void ZetaChooserFrame::TxtZita_Change(int index)
{
    if (m_refreshing || index != m_chooser.current())
        return;
    m_chooser.setZetaText(TxtZita[index]->text());
    refresh();
}

void ZetaChooserFrame::Params_Change(int type, int k)
{
    if (m_refreshing)
        return;
    m_chooser.setParamText(type, k, m_params[type].value(k)->text());
    refresh();
}

void ZetaChooserFrame::PicZita_MouseMove(double x, double y)
{
    Label25->setStyleSheet(QStringLiteral("color: red;"));
    Label25->setText(chartReadout(x, y));
    m_interpX = float(std::round(double(chartZeta(y)) * 1000) / 1000);
}

void ZetaChooserFrame::PicZita_MouseDown(double x, double y)
{
    PicZita_MouseMove(x, y);
    m_chooser.chartClick(y);
    refresh();
}

void ZetaChooserFrame::CmdZita_Click()
{
    hide();
    const QString sum = m_chooser.finish();
    refresh();
    emit returned(sum);
}
