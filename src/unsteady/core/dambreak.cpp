#include "unsteady/core/dambreak.h"

#include <cmath>

namespace dambreak {

namespace {

double log10Of(double v) { return std::log(v) / std::log(10.0); }

float truncFeet(float metres) { return float(std::floor(kFeetPerMetre * double(metres))); }
float truncCubicFeet(float metric) { return float(std::floor(kCubicFeetPerCubicMetre * double(metric))); }

bool finite(double v) { return std::isfinite(v); }

// The width law of one geometry: the depths of the table against `widths`.
WidthLaw fitSection(const std::vector<float>& depths, const std::vector<float>& widths)
{
    std::vector<double> x(depths.begin(), depths.end());
    std::vector<double> y(widths.begin(), widths.end());
    return fitWidthLaw(x, y);
}

} // namespace

const CurveTable& curveTable()
{
    static const CurveTable t = [] {
        CurveTable c{};
        c.x = {0.00001, 1, 3, 4, 5, 6, 10, 15, 20};
        // One row per curve: FC 0.25 (curves 0-4), 0.5 (5-9), 0.75 (10-14),
        // VX 1 to 5 within each family.
        static const float rows[kCurveCount][kCurvePoints] = {
            {100, 56, 32, 25, 20, 17, 12, 8, 7},
            {100, 74, 49, 40.5f, 35, 31, 24, 17, 13},
            {100, 85, 64, 56, 50, 46, 35, 26, 20},
            {100, 90, 74, 67, 62, 57, 45, 34, 26},
            {100, 93, 81, 76, 71, 66.5f, 53, 40, 31},
            {100, 73, 53, 47, 43, 39.5f, 30, 22, 20},
            {100, 83, 66, 61, 57, 53.5f, 42, 32, 28},
            {100, 92, 79, 74, 70, 66.5f, 54, 44, 36},
            {100, 95, 86, 82.5f, 79, 76, 64, 53, 43},
            {100, 97, 90, 86.5f, 84, 81.5f, 71, 61, 50},
            {100, 78, 58, 51.5f, 47, 43.5f, 34, 27, 24},
            {100, 91, 75, 68, 62, 58, 48, 39, 34},
            {100, 94, 83, 78, 74, 70.5f, 60, 50, 44},
            {100, 95, 87, 84, 81, 78, 69, 60, 53},
            {100, 97, 91, 88.5f, 86, 84, 76, 67, 60},
        };
        static const float families[3] = {0.25f, 0.5f, 0.75f};
        for (int cv = 0; cv < kCurveCount; ++cv) {
            c.vx[size_t(cv)] = float(cv % 5 + 1);
            c.fc[size_t(cv)] = families[cv / 5];
            for (int r = 0; r < kCurvePoints; ++r)
                c.y[size_t(cv + kCurveCount * r)] = rows[cv][r];
        }
        return c;
    }();
    return t;
}

Input toFootUnits(const Input& metric)
{
    Input f = metric;
    f.B = truncFeet(metric.B);
    f.B1 = truncFeet(metric.B1);
    f.H = truncFeet(metric.H);
    f.AS = float(double(metric.AS) / kSquareMetresPerAcre);
    f.Qo = truncCubicFeet(metric.Qo);
    f.W = truncCubicFeet(metric.W);
    for (auto& section : f.BB)
        for (float& b : section)
            b = truncFeet(b);
    for (float& h : f.HH)
        h = truncFeet(h);
    for (size_t i = 0; i < f.XX.size(); ++i) {
        f.XX[i] = truncFeet(f.XX[i]);
        f.HV[i] = truncFeet(f.HV[i]);
    }
    for (size_t i = 1; i < f.QQ.size(); ++i) {
        f.QQ[i] = truncCubicFeet(f.QQ[i]);
        f.HF[i] = truncFeet(f.HF[i]);
    }
    return f;
}

double roundTo(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::floor(scale * v + 0.5) / scale;
}

WidthLaw fitWidthLaw(const std::vector<double>& depths, const std::vector<double>& widths)
{
    const size_t n = depths.size();
    double sxy = 0, sx = 0, sy = 0, sxx = 0;
    for (size_t j = 0; j < n; ++j) {
        const double lx = log10Of(depths[j]);
        const double ly = log10Of(widths[j]);
        sxy += lx * ly;
        sx += lx;
        sy += ly;
        sxx += lx * lx;
    }
    const double N = double(n);
    WidthLaw law;
    law.m = roundTo((sxy - sx * sy / N) / (sxx - sx * sx / N), 2);
    law.k = roundTo(std::pow(10.0, sy / N - law.m * sx / N), 2);
    return law;
}

DepthResult depthFromDischarge(float q, const WidthLaw& law, double S, float n, double HV)
{
    const double m = law.m;
    DepthResult d;
    d.q = q;
    d.K = float(((1.49 * law.k * std::pow(S, 0.5)) / std::pow(m + 1, 5.0 / 3.0)) / double(n));
    const double K = double(d.K);
    d.Qv = K * std::pow(HV, m + 1.67);
    if (d.Qv > double(q))
        d.h = std::pow(double(q) / K, 1 / (m + 1.67));
    else
        d.h = std::pow(double(q) * (1 / K) / std::pow(m + 1, 1.67) / std::pow(HV, m), 0.6) + HV * m / (m + 1);
    return d;
}

double curveFamily(double x, float vx, int c0)
{
    const CurveTable& t = curveTable();
    x = std::fmin(std::fmax(x, kCurveXMin), kCurveXMax);
    vx = std::fmin(std::fmax(vx, kCurveVXMin), kCurveVXMax);
    double v[5] = {};
    for (int c = c0; c < c0 + 5; ++c) {
        double value = 0;
        if (x >= t.x[7] && x <= t.x[8]) {
            value = double(t.at(c, 7)) + (double(t.at(c, 8)) - double(t.at(c, 7))) * (x - 15) / 5;
        } else {
            for (int r = 0; r <= 6; ++r) {
                const double x0 = t.x[size_t(r)], x1 = t.x[size_t(r + 1)], x2 = t.x[size_t(r + 2)];
                if (x0 <= x && x < x1) {
                    value = double(t.at(c, r)) * (x - x1) * (x - x2) / ((x0 - x1) * (x0 - x2))
                            + double(t.at(c, r + 1)) * (x - x0) * (x - x2) / ((x1 - x0) * (x1 - x2))
                            + double(t.at(c, r + 2)) * (x - x0) * (x - x1) / ((x2 - x0) * (x2 - x1));
                    break;
                }
            }
        }
        v[c - c0] = value;
    }
    // Neighbouring curves differ by one in VX; every matching interval is
    // applied in turn (at a curve's own VX the later one gives the same).
    double family = 0;
    for (int c = c0; c < c0 + 4; ++c) {
        const float lo = t.vx[size_t(c)], hi = t.vx[size_t(c + 1)];
        if (lo <= vx && vx <= hi)
            family = v[c - c0] + (v[c - c0 + 1] - v[c - c0]) * double(vx - lo);
    }
    return family;
}

double routingRatio(double x, float vx, double fc, double* percent)
{
    const double y0 = curveFamily(x, vx, 0);
    const double y1 = curveFamily(x, vx, 5);
    const double y2 = curveFamily(x, vx, 10);
    double y = y2;  // any other FC: the 0.75 family
    if (fc >= 0.25 && fc <= 0.5)
        y = y0 + (y1 - y0) * (fc - 0.25) / 0.25;
    else if (fc > 0.5 && fc <= 0.75)
        y = y1 + (y2 - y1) * (fc - 0.5) / 0.25;
    if (percent)
        *percent = y;
    return std::floor(y + 0.5) / 100;
}

Breach breachOutflow(const Input& ft, const WidthLaw& dam)
{
    Breach b;
    const double m = dam.m;
    const double S = ft.S[0];
    const double HV = ft.HV[0];
    const float n = ft.NN[0];
    const double B1 = ft.B1, H = ft.H, TF = ft.TF, AS = ft.AS;

    if (ft.TF > kInstantFailureMinutes) {
        const double C = 24.2 * AS / B1;
        b.G = C / (TF / 60 + C / std::pow(H, 0.5));
        b.QM = double(ft.Qo) + 3.1 * B1 * std::pow(b.G, 3);
        b.HW = std::pow(b.G, 2);
        const DepthResult d = depthFromDischarge(float(b.QM), dam, S, n, HV);
        b.HM = d.h;
        if (b.HM / b.HW >= 0.67) {
            // Submergence correction; the history keeps steps 0 to 10.
            double Ks[kSubmergenceSteps + 1], Q[kSubmergenceSteps + 1];
            double HWs[kSubmergenceSteps + 1], HMs[kSubmergenceSteps + 1];
            Ks[0] = 1;
            Q[0] = b.QM;
            HWs[0] = b.HW;
            HMs[0] = b.HM;
            const double K = double(d.K);
            int taken = kSubmergenceSteps;
            for (int s = 1; s <= kSubmergenceSteps; ++s) {
                b.correctionSteps = s;
                Ks[s] = 1 - 27.8 * std::pow(HMs[s - 1] / HWs[s - 1] - 0.67, 3);
                if (Ks[s] < 0.8)
                    Ks[s] = 0.8;
                Q[s] = Q[s - 1] * (Ks[s] + Ks[s - 1]) / 2;
                if (std::fabs(Q[s] - Q[s - 1]) / Q[s - 1] <= kSubmergenceTolerance) {
                    taken = s - 1;
                    break;
                }
                if (Q[s] < d.Qv)
                    HMs[s] = std::pow(Q[s] / K, 1 / (m + 1.67));
                else
                    HMs[s] = std::pow(Q[s], 0.6) * std::pow(1 / (K * std::pow(m + 1, 1.67) * std::pow(HV, m)), 0.6)
                             + m * HV / (m + 1);
                // The drawdown volume over the breach time spread over the
                // reservoir surface: AS is in acres, so in square feet it is
                // 43560 AS.
                HWs[s] = HWs[s - 1] + (Q[s - 1] - Q[s]) * (60 * TF) / (2 * kSquareFeetPerAcre * AS);
            }
            b.stepTaken = taken;
            b.QM = Q[taken];
            b.HW = HWs[taken];
            b.HM = HMs[taken];
        }
    } else {
        b.instantaneous = true;
        const double r = B1 / double(ft.B);
        const double E1 = std::pow(1 + 0.148 * r * r * std::pow(m + 1, 2) - 0.083 * std::pow(r, 3) * std::pow(m + 1, 2.5), 1.5);
        const double a1 = 0.5467 * r * std::pow(m + 1, 0.5) - 0.2989 * r * r * std::pow(m + 1, 0.25);
        const double a2 = 0.1634 * std::pow(r, 3) * std::pow(m + 1, 0.125) - 0.0893 * std::pow(r, 4) * std::pow(m + 1, 1.0 / 16);
        const float a3 = float(0.0486 * std::pow(r, 5) * std::pow(m + 1, 1.0 / 32));
        const double E2 = std::pow(1 - a1 - a2 - double(a3), 1.5);
        b.QM = 3.1 * B1 * E1 * E2 * std::pow(H, 1.5);
        b.HM = depthFromDischarge(float(b.QM), dam, S, n, HV).h;
    }
    return b;
}

Result calcDamBreak(const Input& metric)
{
    Result res;
    const Input ft = toFootUnits(metric);
    const int n1 = ft.n1, n2 = ft.n2;
    const std::vector<float>& HH = ft.HH;

    // The dam site.
    const WidthLaw dam = fitSection(HH, ft.BB[0]);
    res.breach = breachOutflow(ft, dam);
    const Breach& b = res.breach;
    res.instantaneous = b.instantaneous;
    res.QM = std::floor(b.QM / kCubicFeetPerCubicMetre);
    res.HM = roundTo(b.HM / kFeetPerMetre, 1);
    if (!b.instantaneous)
        res.HW = roundTo(b.HW / kFeetPerMetre, 1);
    const auto bad = [](double v) { return !finite(v) || v <= 0; };
    if (bad(b.QM) || bad(res.QM)) {
        res.status = Status::DamNotFinite;
        res.badQuantity = "QM";
        return res;
    }
    if (!b.instantaneous && (bad(b.HW) || bad(res.HW))) {
        res.status = Status::DamNotFinite;
        res.badQuantity = "HW";
        return res;
    }
    if (bad(b.HM) || bad(res.HM)) {
        res.status = Status::DamNotFinite;
        res.badQuantity = "HM";
        return res;
    }

    // Routing works with the whole-number metric peak back in cfs.
    const double QM = std::floor(kCubicFeetPerCubicMetre * res.QM);
    const double W = double(ft.W);
    const double H = double(ft.H);
    const double TF = double(ft.TF);
    const double Qo = double(ft.Qo);
    std::vector<float> acc(size_t(n2), 0.0f);
    std::vector<double> x(HH.begin(), HH.end());
    std::vector<double> y(size_t(n2), 0.0);

    for (int i = 1; i <= n1; ++i) {
        const size_t si = size_t(i);
        SectionRow row;
        row.p = i;
        const double S = ft.S[si];
        const double HV = ft.HV[si];
        const float n = ft.NN[si];
        double R1 = ft.R1[si];
        const double XX = ft.XX[si];

        // Mean width between the dam and this section.
        for (size_t j = 0; j < size_t(n2); ++j) {
            acc[j] = float(double(acc[j]) + (double(ft.BB[si - 1][j]) + double(ft.BB[si][j]))
                                                * (XX - double(ft.XX[si - 1])) / 2);
            y[j] = double(acc[j]) / XX;
        }
        WidthLaw law = fitWidthLaw(x, y);
        double m = law.m, k = law.k;

        DepthResult last = depthFromDischarge(float(QM), law, S, n, HV);
        const double HM = last.h;

        double Xc;
        if (H < HV)
            Xc = 6 * W * (m + 1) / k / std::pow(H, m + 1) / (1 + 4 * std::pow(0.5, m + 1));
        else
            Xc = 6 * W / k / std::pow(HV, m) / (3 * H - 5 * m * HV / (m + 1));

        // A distance parameter that is not positive (a valley widening fast
        // above a low HV) leaves the curves no abscissa.
        if (!finite(Xc) || Xc <= 0) {
            res.status = Status::SectionNotFinite;
            res.badSection = i;
            res.badQuantity = "Xc";
            return res;
        }

        double FC = 0;
        float VX = 0;
        for (int pass = 1; pass <= kWeightPasses; ++pass) {
            row.passes = pass;
            const double R1old = R1;
            double D, A;
            if (last.belowHV()) {
                D = R1 * HM / (m + 1);
                A = k * D * std::pow(R1 * HM, m);
            } else {
                D = (R1 * HM - HV) + HV / (m + 1);
                A = k * D * std::pow(HV, m);
            }
            const double V = (1.49 / double(n)) * std::pow(S, 0.5) * std::pow(D, 2.0 / 3.0);
            FC = roundTo(V / std::pow(32.2 * D, 0.5), 2);
            row.VXcomputed = W / A / Xc;
            VX = float(roundTo(row.VXcomputed, 1));
            if (VX < 1)
                VX = 1;
            const double ratio = routingRatio(1, VX, FC);
            last = depthFromDischarge(float(QM * ratio), law, S, n, HV);
            R1 = ((HM + last.h) / 2) / HM;
            if (!(std::fabs(R1 - R1old) > kWeightTolerance))
                break;
        }
        row.FC = FC;
        row.VX = VX;

        // The peak at the section, and its celerity at half the distance.
        double Qx = std::floor(QM * routingRatio(XX / Xc, VX, FC) + double(ft.QQ[si]));
        const double ratio2 = routingRatio((XX / 2) / Xc, VX, FC);
        const double h2 = depthFromDischarge(float(QM * ratio2 * (0.3 + m / 10)), law, S, n, HV).h;
        const double D2 = h2 < HV ? h2 / (m + 1) : (h2 - HV) + HV / (m + 1);
        const double V2 = (1.49 / double(n)) * std::pow(S, 0.5) * std::pow(D2, 2.0 / 3.0);
        const double Vc = 0.628 * V2 * (5.0 / 3.0 - (2.0 / 3.0) * m / (m + 1));
        row.TP = roundTo(TF / 60 + (XX / 5280) / Vc, 1);

        // The section's own geometry for its depth.
        law = fitSection(HH, ft.BB[si]);
        m = law.m;
        k = law.k;
        const DepthResult own = depthFromDischarge(float(Qx), law, S, n, HV);
        double Hx = roundTo(own.h, 1);
        const double Qf = double(own.K) * std::pow(double(ft.HF[si]), m + 1.667);
        row.timesValid = Qx > Qo;
        if (row.timesValid) {
            const double share = (Qx - Qf) / (Qx - Qo);
            row.Tt = roundTo(row.TP - share * TF / 60, 1);
            row.TD = roundTo(row.TP + ((2 * W / (Qx - Qo)) / 3600 - TF / 60) * share, 1);
        }
        row.Qx = std::floor(Qx / kCubicFeetPerCubicMetre);
        row.Hx = roundTo(Hx / kFeetPerMetre, 2);

        const char* what = nullptr;
        if (!finite(row.FC))
            what = "FC";
        else if (!finite(double(row.VX)))
            what = "VX";
        else if (!finite(row.Qx))
            what = "Qx";
        else if (!finite(row.Hx))
            what = "Hx";
        else if (!finite(row.TP))
            what = "TP";
        else if (row.timesValid && !finite(row.Tt))
            what = "Tt";
        else if (row.timesValid && !finite(row.TD))
            what = "TD";
        if (what) {
            res.status = Status::SectionNotFinite;
            res.badSection = i;
            res.badQuantity = what;
            return res;
        }
        res.rows.push_back(row);
    }
    return res;
}

} // namespace dambreak
