#include "shell/navigation.h"

#include <cstring>

namespace {

constexpr NavAction none() { return {}; }
constexpr NavAction show(const char* w, bool notice = false)
{
    return {NavKind::Show, w, 0, notice};
}
constexpr NavAction weir(int v) { return {NavKind::Weir, kWeirWindow, v, false}; }
constexpr NavAction channel(int m) { return {NavKind::Channel, kChannelWindow, m, false}; }
constexpr NavAction surge(int t) { return {NavKind::Surge, kSurgeWindow, t, false}; }
constexpr NavAction notice() { return {NavKind::Notice, kNoticeWindow, 1, false}; }
constexpr NavAction calendar(bool weather)
{
    return {NavKind::Calendar, kCalendarWindow, weather ? 1 : 0, false};
}
constexpr NavAction simple(NavKind k) { return {k, nullptr, 0, false}; }

// Key, parent's key (nullptr at the top), text, bold, expanded, picture,
// action. A parent comes before its children; siblings show in this order.
const std::vector<NavNode> kTree1 = {
    {"diversion", nullptr, "施工导流", true, false, 0, none()},
    {"overflowWeirs", "diversion", "坝体缺口、梳齿、过水围堰", false, false, 0, none()},
    {"broadCrested", "overflowWeirs", "宽顶堰", false, false, 0, weir(0)},
    {"trapezoidal", "overflowWeirs", "台形堰", false, false, 0, weir(1)},
    {"sideWeir", "overflowWeirs", "侧堰", false, false, 0, show("frmCY")},
    {"obliqueWeir", "overflowWeirs", "斜交堰", false, false, 0, show("FrmXJY")},
    {"arcWeir", "overflowWeirs", "弧形堰", false, false, 0, show("FrmHXY")},
    {"channelOutlets", "diversion", "明渠(渡槽)泄流", false, false, 0, none()},
    {"uniformFlow", "channelOutlets", "明渠均匀流", false, false, 0, channel(0)},
    {"gradualFlow", "channelOutlets", "明渠非均匀流(棱柱形渠道)", false, false, 0, channel(1)},
    {"tunnelOutlets", "diversion", "隧洞、涵洞、底孔导流", false, false, 0, show("FrmTunnel")},
    {"closure", nullptr, "施工截流", true, true, 0, none()},
    {"singleDike", "closure", "单戗立堵截流水力计算", false, false, 0, show("FrmLDJL")},
    {"combinedCurve", nullptr, "联合泄流曲线计算", true, false, 0, show("FrmLHXL")},
    {"floodRouting", nullptr, "水库调洪演算", true, false, 0, show("FrmTHYS")},
    {"waveRunup", nullptr, "波浪爬高计算", true, false, 0, show("FrmWave")},
};

const std::vector<NavNode> kTree2 = {
    {"weirsGates", nullptr, "堰闸泄流能力计算", true, false, 0, none()},
    {"weirFlow", "weirsGates", "堰流", false, false, 0, weir(0)},
    {"sideWeir", "weirsGates", "侧堰", false, false, 0, show("frmCY")},
    {"gateOutflow", "weirsGates", "闸孔出流", false, false, 0, show("FrmZKL")},
    {"energyDissipation", nullptr, "泄水建筑物下游消能防冲水力计算", true, true, 0, none()},
    {"stillingBasin", "energyDissipation", "底流式消能工水力计算", false, false, 0, show("FrmDXL")},
    {"skiJump", "energyDissipation", "挑流式消能水力计算", false, false, 0, show("FrmTXL")},
    {"spillways", nullptr, "溢洪道", true, false, 0, none()},
    {"sideChannel", "spillways", "侧槽式变量流水面曲线计算", false, false, 0, show("FrmCCYHD")},
    {"tunnel", nullptr, "水工隧洞", true, false, 0, show("FrmTunnel")},
    {"damBreak", nullptr, "美国气象局溃坝洪水预报简化模型", true, false, 0, show("FrmSMPDBK")},
};

const std::vector<NavNode> kTree3 = {
    {"channels", nullptr, "渠道水力计算", true, false, 0, none()},
    {"uniformFlow", "channels", "明渠均匀流", false, false, 0, channel(0)},
    {"gradualFlow", "channels", "明渠非均匀流(棱柱形渠道)", false, false, 0, channel(1)},
    {"steadyProfile", "channels", "明渠恒定非均匀渐变流水面曲线计算", false, false, 0, show("frmMFF")},
    {"canalStructures", nullptr, "渠系建筑物水力计算", true, false, 0, none()},
    {"crossings", "canalStructures", "交叉建筑物", false, true, 0, none()},
    {"transition", "crossings", "渐变段", false, false, 0, show("FrmJBD")},
    {"aqueduct", "crossings", "渡槽", false, false, 0, notice()},
    {"invertedSiphon", "crossings", "倒虹吸", false, false, 0, show("FrmDHX")},
    {"bridgeOpening", "crossings", "桥孔", false, false, 0, show("FrmQK")},
    {"riverProfile", nullptr, "天然河道水面曲线计算", true, false, 0, show("FrmHD")},
};

const std::vector<NavNode> kTree4 = {
    {"pipeNetworks", nullptr, "管网水力计算", true, false, 0, none()},
    {"loopedNetwork", "pipeNetworks", "环状管网计算", false, false, 0, show("FrmGW")},
    {"waterHammer", nullptr, "水击计算", true, false, 0, none()},
    {"singlePipe", "waterHammer", "简单管道特征线法水击计算", false, false, 0, show("FrmSJ")},
    {"diversionSystem", "waterHammer", "引水系统水击压力计算", false, false, 0, show("FrmSjf")},
    {"complexPipe", "waterHammer", "复杂管道水击参数计算", false, false, 0, show("FrmSjcs")},
};

const std::vector<NavNode> kTree5 = {
    {"surgeChambers", nullptr, "调压室水力学计算", true, true, 0, none()},
    {"differential", "surgeChambers", "差动式调压室", false, false, 0, surge(1)},
    {"throttled", "surgeChambers", "阻抗式调压室", false, false, 0, surge(2)},
    {"simple", "surgeChambers", "圆筒式调压室", false, false, 0, surge(3)},
    {"twoChamber", "surgeChambers", "双室式调压室", false, false, 0, surge(4)},
    {"headraceUnsteady", nullptr, "水电站引水渠非恒定流计算", true, false, 0, show("frmFHD")},
    {"diversionSystem", nullptr, "引水系统水击压力计算", true, false, 0, show("FrmSjf")},
    {"bifurcation", nullptr, "T(卜)形岔管局部水头损失计算", true, false, 0, show("FrmTzita")},
};

const std::vector<NavNode> kTree6 = {
    {"about", nullptr, "关于", false, false, 3, show(kAboutWindow)},
    {"calculator", nullptr, "计算器", false, false, 2, simple(NavKind::Calculator)},
    {"forum", nullptr, "水工网论坛交流区", false, false, 1, simple(NavKind::Forum)},
    {"calendar", nullptr, "万年历", false, false, 5, calendar(false)},
    {"weather", nullptr, "天气预报", false, false, 6, calendar(true)},
};

const std::vector<NavNode> kNoNodes;

// Level, name, caption, hidden, disabled, action.
const std::vector<MenuItemDef> kMenu = {
    {1, "mnufile", "文件(&F)", false, false, none()},
    {2, "mnufileexit", "退出(&E)", false, false, simple(NavKind::Exit)},
    {1, "mnumnu1", "-", true, false, none()},
    {1, "mnucalM", "计算(&M)", true, false, none()},
    {2, "mnucalMD", "施工导流水力学计算", false, false, none()},
    {3, "mnuXZHC", "束窄河床泄流能力计算", true, true, none()},
    {3, "mnuhmcMD0", "分期导流水力计算", true, true, none()},
    {3, "mnuXZN", "-", true, false, none()},
    {3, "mnuXCS", "束窄河床的局部冲刷计算", true, true, none()},
    {3, "mnuhmcMD1", "坝体缺口、梳齿、过水围堰", false, false, none()},
    {4, "mnuKDY1", "宽顶堰", false, false, weir(0)},
    {4, "mnuTXY", "台形堰", false, false, weir(1)},
    {4, "mnuCY", "侧堰", false, false, show("frmCY")},
    {4, "mnuXJY", "斜交堰", false, false, show("FrmXJY")},
    {4, "mnuHXY", "弧形堰", false, false, show("FrmHXY")},
    {4, "mnuCK", "-", true, false, none()},
    {4, "mnuXJXN", "水流衔接与消能", true, true, none()},
    {3, "mnuhmcMD2", "明渠(渡槽)泄流", false, false, none()},
    {4, "mnuMCJYL", "明渠均匀流", false, false, channel(0)},
    {4, "mnuMCFJYL3", "-", false, false, none()},
    {4, "mnuMCFJYL1", "明渠非均匀流(棱柱形渠道)", false, false, channel(1)},
    {4, "mnuMCFJYL2", "明渠非均匀流(非棱柱形渠道)", true, true, none()},
    {3, "mnuhmcMD3", "隧洞、涵洞、底孔导流", false, false, show("FrmTunnel", true)},
    {2, "mnucalMC", "截流水力计算", false, false, none()},
    {3, "mnuLDJL", "立堵截流", false, true, none()},
    {3, "mnuPDJL", "平堵截流", false, true, none()},
    {3, "mnuCK5", "-", true, false, none()},
    {3, "mnuSLDJL", "双戗堤立堵截流", true, true, none()},
    {3, "mnuKLDJL", "宽戗堤立堵截流", true, true, none()},
    {2, "mnuCK1", "-", false, false, none()},
    {2, "mnuLHXL", "联合泄流曲线计算", true, true, none()},
    {2, "mnuCK2", "-", true, false, none()},
    {2, "mnuTHYS", "水库调洪演算", true, true, none()},
    {2, "mnuCK4", "-", true, false, none()},
    {2, "mnuGDGW", "管道及管网水力计算", false, false, none()},
    {3, "mnuGW", "环状管网计算", false, false, show("FrmGW")},
    {2, "mnuQD", "渠道水力计算", false, false, none()},
    {3, "mnuQDJYL", "明渠均匀流", false, false, channel(0)},
    {3, "mnuQDFJYL3", "-", false, false, none()},
    {3, "mnuQDFJYL1", "明渠非均匀流(棱柱形渠道)", false, false, channel(1)},
    {3, "mnuQDFJYL2", "明渠非均匀流(非棱柱形渠道)", false, true, channel(1)},
    {2, "mnuYZ", "堰闸泄流能力计算", false, false, none()},
    {3, "mnuYL", "堰流", false, false, weir(0)},
    {3, "mnuCY1", "侧堰", false, false, show("frmCY")},
    {3, "mnuZKCL", "闸孔出流", false, false, show("FrmZKL")},
    {2, "mnuXNFC", "泄水建筑物下游消能防冲水力计算", false, true, none()},
    {2, "mnuQX", "渠系建筑物水力计算", false, false, none()},
    {3, "mnuQXPX", "配（泄）水建筑物", false, true, none()},
    {3, "mnuQXLC", "落差建筑物", false, true, none()},
    {3, "mnuQXJC", "交叉建筑物", false, false, none()},
    {4, "mnuQXJC1", "渡槽", false, false, simple(NavKind::AqueductNotice)},
    {4, "mnuQXJC2", "倒虹吸", false, false, show("FrmDHX", true)},
    {4, "mnuJBD", "渐变段", false, false, show("FrmJBD")},
    {3, "mnuQXLS", "量水建筑物", false, true, none()},
    {2, "mnuHAYHD", "河岸式溢洪道水力计算", false, true, none()},
    {2, "mnuSGSD", "水工隧洞水力计算", false, false, show("FrmTunnel", true)},
    {2, "mnumnu3", "-", false, false, none()},
    {2, "mnuWave", "波浪爬高计算", false, false, show("FrmWave")},
    {1, "mnumnu2", "-", false, false, none()},
    {1, "mnuhelp", "帮助(&H)", false, false, none()},
    {2, "mnuhelpabout", "关于(&A)", false, false, show(kAboutWindow)},
};

} // namespace

const std::vector<NavNode>& navTreeNodes(int tree)
{
    switch (tree) {
    case 1: return kTree1;
    case 2: return kTree2;
    case 3: return kTree3;
    case 4: return kTree4;
    case 5: return kTree5;
    case 6: return kTree6;
    default: return kNoNodes;
    }
}

int navPosition(int tree, const char* key)
{
    if (!key)
        return 0;
    const auto& nodes = navTreeNodes(tree);
    for (size_t i = 0; i < nodes.size(); ++i)
        if (std::strcmp(nodes[i].key, key) == 0)
            return int(i) + 1;
    return 0;
}

int navPositionOfText(int tree, const QString& text)
{
    const auto& nodes = navTreeNodes(tree);
    for (size_t i = 0; i < nodes.size(); ++i)
        if (QString::fromUtf8(nodes[i].text) == text)
            return int(i) + 1;
    return 0;
}

const NavAction* navActionAt(int tree, int position)
{
    const auto& nodes = navTreeNodes(tree);
    if (position < 1 || position > int(nodes.size()))
        return nullptr;
    return &nodes[size_t(position - 1)].action;
}

QString navGroupCaption(int k)
{
    static const char* const captions[] = {"施工水力计算",     "水工建筑物泄流与消能",
                                           "渠道及渠系建筑物水力计算", "管道及管网水力计算",
                                           "水电站引水系统水力计算", "帮助"};
    if (k < 1 || k > 6)
        return QString();
    return QString::fromUtf8(captions[k - 1]);
}

const std::vector<MenuItemDef>& popupMenuItems() { return kMenu; }

QString segmentNoticeText()
{
    return QStringLiteral("    分段参数中要求按从上游至下游的顺序填写，\n\n"
                          "并且必须包含进、出口断面，分段长度可以为0。\n\n"
                          "以保证计算的准确性，谢谢！");
}

QString aqueductNoticeText()
{
    return QStringLiteral("    渡槽水力计算可参照相应的明渠水力计算，\n\n"
                          "请选择适合的明渠水力计算模块，谢谢！");
}
