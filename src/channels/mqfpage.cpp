#include "channels/mqfpage.h"

#include "channels/core/mqflayout.h"
#include "platform/sectionsketch.h"
#include "platform/calcframe.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/twips.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 308;  // twips

}  // namespace

MqfPage buildMqfPage(QWidget* window, CalcFrame& frame)
{
    MqfPage p;
    QWidget* const input = frame.inputPage();
    p.Pic2 = named<QLabel>(frame.reportPage(), "Pic2");
    p.Pic2->hide();

    // Targets / methods on the left, the grid, the sketch.
    p.Frame2 = named<QGroupBox>(input, "Frame2", QStringLiteral("计算目标"));
    p.targets = new QButtonGroup(window);
    auto* targetsLayout = new QVBoxLayout(p.Frame2);
    for (int k = 0; k < mqf::TargetCount; ++k) {
        p.Opt1[k] = named<QRadioButton>(p.Frame2, QStringLiteral("Opt1(%1)").arg(k), mqf::targetCaption(k));
        p.targets->addButton(p.Opt1[k], k);
        targetsLayout->addWidget(p.Opt1[k]);
    }
    p.Opt1[0]->setChecked(true);

    p.Frame1 = named<QGroupBox>(input, "Frame1", QStringLiteral("计算方法选择"));
    auto* methodLayout = new QVBoxLayout(p.Frame1);
    auto* methods = new QButtonGroup(window);
    for (int k = 0; k < 2; ++k) {
        p.Opt[k] = named<QRadioButton>(p.Frame1, QStringLiteral("Opt(%1)").arg(k), mqf::methodCaption(k));
        methods->addButton(p.Opt[k], k);
        methodLayout->addWidget(p.Opt[k]);
    }

    p.FraCS = named<QGroupBox>(input, "FraCS", QStringLiteral("参数输入"));
    ParamGrid* g = frame.addGrid(p.FraCS, "MSFlexGrid1");
    p.MSFlexGrid1 = g;
    g->setToolTip(QStringLiteral("双击输入数据"));
    g->setEditorName(QStringLiteral("Text1"));
    g->setMinimumHeight(twipsToPx(kRowHeight) * 16 + 6);
    g->setFixedWidth(twipsToPx(1640 + 1500) + 4);
    auto* gridLayout = new QVBoxLayout(p.FraCS);
    gridLayout->addWidget(g);
    p.Cmd2 = makeCellButton(p.FraCS, QStringLiteral("Cmd2"), QStringLiteral("天然河道糙率n值"),
                            QStyle::SP_FileDialogInfoView);
    p.Cmd5 = makeCellButton(p.FraCS, QStringLiteral("Cmd5"), QStringLiteral("人工管(渠)道糙率n值"),
                            QStyle::SP_FileDialogDetailedView);
    p.Cmd3 = makeCellButton(p.FraCS, QStringLiteral("Cmd3"), QStringLiteral("棱柱形渠道恒定渐变流水面曲线类型"),
                            QStyle::SP_FileDialogContentsView);
    p.Cmd4 = makeCellButton(p.FraCS, QStringLiteral("Cmd4"), QStringLiteral("棱柱形渠道各型水面曲线特性和控制断面"),
                            QStyle::SP_FileDialogInfoView);
    p.Cmd6 = makeCellButton(p.FraCS, QStringLiteral("Cmd6"), QStringLiteral("水力最佳断面和实用经济断面的宽深比"),
                            QStyle::SP_MessageBoxQuestion, 300, 300);

    p.FraPic = named<QGroupBox>(input, "FraPic", QStringLiteral("示意图"));
    auto* picLayout = new QGridLayout(p.FraPic);
    for (int k = 0; k < 7; ++k) {
        // Drawn when the section is first chosen: one of the seven shows.
        p.ImgS[k] = new LazyPicture(p.FraPic, [k] { return sectionSketch(k); });
        p.ImgS[k]->setObjectName(QStringLiteral("ImgS(%1)").arg(k));
        p.ImgS[k]->setVisible(k == 0);
        picLayout->addWidget(p.ImgS[k], 0, 0, Qt::AlignCenter);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(p.Frame2);
    left->addWidget(p.Frame1);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(p.FraPic);
    right->addStretch(1);
    right->addWidget(frame.buttons());
    auto* page = new QHBoxLayout(input);
    page->addLayout(left);
    page->addWidget(p.FraCS, 1);
    page->addLayout(right);

    // The hidden result table of the profile: depth and step length.
    p.MSFlexGrid2 = named<QTableWidget>(window, "MSFlexGrid2", 0, 2);
    p.MSFlexGrid2->hide();

    g->setupLabelValue(1640, 1500, kRowHeight);
    g->setEditorWidthRatio(0.6);
    // The roughness row of the profile leaves room for its two table buttons.
    g->setRowEditorWidthRatio(mqf::row::ProfileRoughness, 0.41);
    if (g->editor())
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    return p;
}
