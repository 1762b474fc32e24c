#include "channels/ratiopanel.h"

#include "channels/core/widthdepth.h"
#include "platform/captions.h"
#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/twips.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* panelLabel(QWidget* parent, const char* name, int l, int t, int w, int h,
                   const QString& text = QString())
{
    auto* lb = named<QLabel>(parent, name, text);
    lb->setGeometry(twipRect(l, t, w, h));
    lb->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-family: '楷体'; font-size: 10.5pt;"));
    return lb;
}

}  // namespace

MqfRatioPanel::MqfRatioPanel(QWidget* page, std::function<QString()> readSlope,
                       std::function<void(const QString&)> handBack)
    : QGroupBox(QStringLiteral("βm、β"), page), m_readSlope(std::move(readSlope)),
      m_handBack(std::move(handBack))
{
    setObjectName(QStringLiteral("Frame3"));
    setGeometry(twipRect(3240, 2080, 4310, 2895));
    setStyleSheet(QStringLiteral(
        "QGroupBox#Frame3 { background: palette(window); border: 1px solid gray; margin-top: 8px; }"
        "QGroupBox#Frame3::title { color: blue; subcontrol-origin: margin; left: 8px; }"));
    // The caption, the area-ratio box and the return button in 黑体 10.5 pt;
    // the labels carry their own 楷体.
    QFont panelFont(QStringLiteral("黑体"));
    panelFont.setPointSizeF(10.5);
    setFont(panelFont);
    Label6 = panelLabel(this, "Label6", 480, 360, 3615, 375);
    Label2 = panelLabel(this, "Label2", 480, 750, 3615, 375);
    Label3 = panelLabel(this, "Label3", 480, 1200, 1815, 255, QStringLiteral("实用经济断面面积A"));
    Line3 = named<QFrame>(this, "Line3");
    Line3->setGeometry(twipsToPx(360), twipsToPx(1440), twipsToPx(2520 - 360), 1);
    Line3->setStyleSheet(QStringLiteral("background: red;"));
    Label4 = panelLabel(this, "Label4", 480, 1470, 1935, 255, QStringLiteral("水力最佳断面面积Am"));
    Text3 = named<QLineEdit>(this, "Text3", QStringLiteral("1.04"));
    Text3->setGeometry(twipRect(2640, 1320, 975, 375));
    installNumericFilter(Text3);
    // The box holds the ratio written as a fraction before it: A over Am.
    Text3->setAccessibleName(heardCaption(Label3->text()) + QLatin1Char('/') + heardCaption(Label4->text()));
    Label5 = panelLabel(this, "Label5", 480, 1920, 3615, 375);
    Cmd7 = named<QPushButton>(this, "Cmd7", QStringLiteral("返  回"));
    Cmd7->setGeometry(twipRect(1680, 2400, 1095, 375));
    Cmd7->setStyleSheet(QStringLiteral("background: rgb(255,192,128);"));
    hide();
    connect(Cmd7, &QPushButton::clicked, this, &MqfRatioPanel::returnToGrid);
    connect(Text3, &QLineEdit::textChanged, this, [this] { refresh(false); });
}

void MqfRatioPanel::showOver()
{
    show();
    raise();
    refresh(true);
}

void MqfRatioPanel::refresh(bool allLines)
{
    const QString mText = m_readSlope();
    float m = 0, alpha = 0;
    const bool mOk = parseNumber(mText, m);
    const bool alphaOk = parseNumber(Text3->text(), alpha);
    const WidthDepthRatios r = widthDepthRatios(mOk ? m : -1.0f, alphaOk ? alpha : 0.0f);
    if (allLines) {
        Label6->setText(QStringLiteral("边坡系数m=") + mText);
        Label2->setText(r.betaMValid
                            ? QStringLiteral("水力最佳断面的宽深比βm=") + numfmt::fixed(r.betaM, 3, true)
                            : QStringLiteral("水力最佳断面的宽深比βm：m无效"));
        Label2->setToolTip(r.betaMValid ? QString() : r.message);
    }
    m_valid = mOk && alphaOk && r.ok;
    m_beta = r.beta;
    QString beta;
    if (m_valid)
        beta = QStringLiteral("实用经济断面的宽深比β=") + numfmt::fixed(r.beta, 3, true);
    else if (!mOk || !r.betaMValid)
        beta = QStringLiteral("实用经济断面的宽深比β：m无效");
    else if (!alphaOk)
        beta = QStringLiteral("实用经济断面的宽深比β：α须为数值");
    else if (alpha < 1.0f)
        beta = QStringLiteral("实用经济断面的宽深比β：α须不小于1");
    else
        beta = QStringLiteral("实用经济断面的宽深比β：无法计算");
    Label5->setText(beta);
    Label5->setToolTip(m_valid ? QString() : r.message);
}

void MqfRatioPanel::returnToGrid()
{
    hide();
    // Written without digit grouping so that the cell reads back as a number.
    if (m_valid)
        m_handBack(numfmt::fixed(m_beta, 3, false));
}
