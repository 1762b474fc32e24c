#include "waterhammer/core/kresparams.h"

#include "waterhammer/core/sjparams.h"

namespace kreswin {

QString caption() { return QStringLiteral("管道抗力系数K"); }

const QStringList& boxKeys()
{
    static const QStringList k{"r", "Es", "delta0", "F", "l", "K0", "Ec", "muC", "r2", "Ef", "f", "rf", "K"};
    return k;
}

const ParamTable& params()
{
    static const ParamTable t = [] {
        ParamTable t;
        // The radius of the smallest pipe the single-pipe window takes (a
        // diameter of 0.01 m); a wall of at least a millimetre; the moduli
        // of real materials, from plastics (about 1e9 N/m2) up to steel.
        // Below these the terms give a K of nearly nothing.
        const ParamRange modulus = ParamRange::closed(1e8, 1e13);
        t.number("r", QStringLiteral("管道内半径r(m)"), QStringLiteral("2.3"), ParamRange::closed(0.005, 100));
        t.number("Es", QStringLiteral("钢管的弹性模量Es(N/m2)"), QStringLiteral("196000000000"), modulus);
        t.number("delta0", QStringLiteral("管壁厚度δ0(m)"), QStringLiteral("0.02"), ParamRange::closed(0.001, 10));
        t.number("F", QStringLiteral("加劲环的截面积F(m2)"), QStringLiteral("0"), ParamRange::nonNegative(100));
        // 0: no stiffening rings.
        t.number("l", QStringLiteral("加劲环的间距l(m)"), QStringLiteral("0"), ParamRange::nonNegative(1e4));
        t.number("K0", QStringLiteral("岩石单位弹性抗力系数K0(N/m3)"), QStringLiteral("0"), ParamRange::positive(1e13));
        t.number("Ec", QStringLiteral("混凝土的弹性模量Ec(N/m2)"), QStringLiteral("0"), modulus);
        t.number("muC", QStringLiteral("混凝土的泊松比μc"), QStringLiteral("0"), ParamRange::closed(0, 0.999999));
        t.number("r2", QStringLiteral("衬砌外半径r2(m)"), QStringLiteral("0"), ParamRange::positive(1000));
        t.number("Ef", QStringLiteral("钢筋的弹性模量Ef(N/m2)"), QStringLiteral("0"), modulus);
        t.number("f", QStringLiteral("每米长管道中钢筋面积f(m2)"), QStringLiteral("0"), ParamRange::positive(100));
        t.number("rf", QStringLiteral("钢筋圈的半径rf(m)"), QStringLiteral("0"), ParamRange::positive(1000));
        t.number("K", QStringLiteral("计算结果"), QString()).notSaved();
        return t;
    }();
    return t;
}

const ParamRange& resultRange()
{
    return sjwin::params().at(QStringLiteral("K")).range;
}

int labelIndexOfBox(int box)
{
    static const int idx[] = {0, 1, 2, 5, 3, 4, 7, 6, 8, 10, 11, 9, 12};
    return box >= 0 && box <= 12 ? idx[box] : -1;
}

QString termCaption(int term)
{
    switch (kres::Term(term)) {
    case kres::Term::Steel: return QStringLiteral("均质薄壁钢管Ks");
    case kres::Term::Rock: return QStringLiteral("坚固岩石中无衬砌隧洞Kr");
    case kres::Term::Concrete: return QStringLiteral("回填混凝土Kc");
    case kres::Term::Hoop: break;
    }
    return QStringLiteral("环向钢筋Kf");
}

QList<int> termBoxes(int term)
{
    switch (kres::Term(term)) {
    case kres::Term::Steel: return {1, 2, 3, 4};
    case kres::Term::Rock: return {5};
    case kres::Term::Concrete: return {6, 7, 8};
    case kres::Term::Hoop: break;
    }
    return {9, 10, 11};
}

kres::Input readInput(const ParamValues& values, const bool ticked[kres::kTermCount], InputChecker& in)
{
    kres::Input k;
    bool any = false;
    for (int t = 0; t < kres::kTermCount; ++t) {
        k.ticked[t] = ticked[t];
        any = any || ticked[t];
    }
    if (!in.require(any, QStringLiteral("请至少勾选一种抗力（Ks、Kr、Kc或Kf）再计算！")))
        return k;
    ParamReader r(params(), values, in);
    k.r = r.number("r");
    if (ticked[kres::index(kres::Term::Steel)]) {
        k.es = r.number("Es");
        k.delta0 = r.number("delta0");
        k.f = r.number("F");
        k.l = r.number("l");
    }
    if (ticked[kres::index(kres::Term::Rock)])
        k.k0 = r.number("K0");
    if (ticked[kres::index(kres::Term::Concrete)]) {
        k.ec = r.number("Ec");
        k.muC = r.number("muC");
        k.r2 = r.number("r2");
        if (r.ok())
            in.require(k.r2 > k.r, QStringLiteral("“%1”必须大于“%2”，请重新输入！").arg(r.label("r2"), r.label("r")));
    }
    if (ticked[kres::index(kres::Term::Hoop)]) {
        k.ef = r.number("Ef");
        k.fHoop = r.number("f");
        k.rf = r.number("rf");
    }
    return k;
}

}  // namespace kreswin
