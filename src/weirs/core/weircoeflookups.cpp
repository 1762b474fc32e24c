#include "weirs/core/weircoeflookups.h"

#include "lookup/core/interpolationboxes.h"

namespace wc {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// 表3-3-3: per θ1 group, four θ2 rows of σφ at l/P 0, 0.3, 0.6, 0.9, 1.0.
const char* const kShapeRows[] = {
    "0.880 0.878 0.855 0.850 0.933", "0.910 0.908 0.885 0.880 0.974", "0.924 0.922 0.899 0.892 0.993",
    "0.927 0.925 0.902 0.895 1.000", "0.895 0.893 0.880 0.888 0.933", "0.926 0.924 0.912 0.920 0.974",
    "0.942 0.940 0.928 0.934 0.993", "0.946 0.944 0.932 0.940 1.000", "0.905 0.904 0.897 0.907 0.933",
    "0.940 0.939 0.932 0.940 0.974", "0.957 0.956 0.949 0.956 0.993", "0.961 0.960 0.954 0.962 1.000",
    "0.915 0.915 0.911 0.919 0.933", "0.953 0.953 0.950 0.956 0.974", "0.970 0.970 0.966 0.973 0.993",
    "0.974 0.974 0.970 0.978 1.000", "0.923 0.923 0.922 0.927 0.933", "0.962 0.962 0.960 0.964 0.974",
    "0.981 0.981 0.980 0.983 0.993", "0.985 0.985 0.984 0.989 1.000", "0.927 0.927 0.926 0.929 0.933",
    "0.969 0.969 0.968 0.970 0.974", "0.987 0.987 0.986 0.988 0.993", "0.993 0.993 0.993 0.995 1.000",
    "0.930 0.930 0.930 0.930 0.933", "0.972 0.972 0.972 0.972 0.974", "0.992 0.992 0.992 0.992 0.993",
    "0.998 0.998 0.998 0.999 1.000", "0.933 0.933 0.933 0.933 0.933", "0.974 0.974 0.974 0.974 0.974",
    "0.993 0.993 0.993 0.993 0.993", "1.000 1.000 1.000 1.000 1.000", "0.933 -- -- -- 0.933",
    "0.974 -- -- -- 0.974", "0.993 -- -- -- 0.993", "1.000 -- -- -- 1.000",
};
const char* const kShapeTheta1[] = {"0", "25", "35", "45", "55", "65", "75", "85", "90"};
const char* const kShapeTheta2[] = {"15", "30", "45", "≥60"};

// 表3-3-4: σH at θ1 = 15 … 90 for H/Hd = 0.2 … 2.0.
const char* const kHeadRows[] = {
    "0.2 0.897 0.893 0.890 0.886 0.883 0.879 0.875 0.872 0.868 0.864 0.859 0.857 0.853 0.850 0.846 0.842",
    "0.3 0.918 0.915 0.912 0.909 0.906 0.903 0.900 0.897 0.894 0.892 0.889 0.886 0.883 0.880 0.877 0.874",
    "0.4 0.934 0.932 0.930 0.928 0.926 0.923 0.921 0.919 0.916 0.914 0.912 0.909 0.907 0.905 0.902 0.900",
    "0.5 0.961 0.947 0.945 0.943 0.942 0.940 0.938 0.936 0.934 0.933 0.931 0.929 0.927 0.925 0.923 0.922",
    "0.6 0.948 0.960 0.958 0.957 0.956 0.954 0.953 0.952 0.950 0.949 0.947 0.946 0.945 0.943 0.942 0.940",
    "0.7 0.972 0.971 0.970 0.969 0.968 0.967 0.966 0.965 0.964 0.963 0.962 0.961 0.960 0.959 0.958 0.957",
    "0.8 0.982 0.982 0.981 0.980 0.980 0.979 0.978 0.978 0.977 0.977 0.976 0.975 0.975 0.974 0.973 0.973",
    "0.9 0.991 0.991 0.991 0.991 0.990 0.990 0.990 0.989 0.989 0.989 0.988 0.988 0.988 0.987 0.987 0.987",
    "1.0 1.000 1.000 1.000 1.000 1.000 1.000 1.000 1.000 1.000 1.000 1.000 1.000 1.000 1.000 1.000 1.000",
    "1.1 1.008 1.008 1.009 1.009 1.009 1.009 1.009 1.010 1.010 1.011 1.011 1.011 1.011 1.012 1.012 1.012",
    "1.2 1.016 1.016 1.017 1.017 1.017 1.018 1.019 1.019 1.020 1.020 1.021 1.022 1.022 1.023 1.023 1.024",
    "1.3 1.023 1.023 1.024 1.025 1.025 1.026 1.027 1.028 1.029 1.030 1.031 1.031 1.032 1.033 1.034 1.035",
    "1.4 1.029 1.030 1.032 1.032 1.034 1.035 1.036 1.037 1.038 1.039 1.040 1.041 1.042 1.043 1.044 1.045",
    "1.5 1.036 1.037 1.038 1.040 1.041 1.042 1.043 1.044 1.046 1.047 1.048 1.049 1.051 1.052 1.054 1.054",
    "1.6 1.042 1.043 1.045 1.046 1.048 1.050 1.051 1.052 1.054 1.055 1.057 1.058 1.060 1.061 1.063 1.064",
    "1.7 1.048 1.050 1.051 1.053 1.055 1.057 1.058 1.060 1.062 1.063 1.065 1.067 1.068 1.070 1.072 1.074",
    "1.8 1.054 1.056 1.058 1.059 1.061 1.063 1.065 1.067 1.069 1.071 1.073 1.074 1.076 1.078 1.080 1.082",
    "1.9 1.059 1.061 1.063 1.065 1.068 1.070 1.072 1.074 1.076 1.078 1.080 1.082 1.084 1.086 1.089 1.091",
    "2.0 1.064 1.067 1.069 1.071 1.074 1.076 1.078 1.080 1.083 1.085 1.087 1.089 1.092 1.094 1.096 1.099",
};

// 表3-3-5: kα at α = 90, 60, 30; P/H 1.5～2.5 then 0.5～0.8, δ/H 0.3, 0.7, 1.2.
const char* const kInclineRows[] = {
    "90 1.00 1.00 1.00 1.0 1.0 1.0",
    "60 0.99 0.99 0.995 1.0 1.0 1.0",
    "30 0.97 0.98 0.990 0.99 0.99 0.995",
};

// Fills the body (from row 3) with the items of `list`, row by row, in
// columns firstCol .. table.cols - 1. The items keep their leading blanks,
// as the handbook list carries them ("15" in the first row, " 15" below).
void fillBody(LookupTable& t, int firstCol, const QString& list)
{
    const QStringList items = list.split(kCrLf);
    int k = 0;
    for (int r = 3; r < t.rows; ++r)
        for (int c = firstCol; c < t.cols && k < items.size(); ++c)
            t.setText(r, c, items[k++]);
}

QString ratioLine(const char* name, float v) { return QString::fromUtf8(name) + queryText(v); }

}  // namespace

QString shapeCoefList()
{
    QStringList items;
    for (int r = 0; r < 36; ++r) {
        items << QString::fromUtf8(kShapeTheta2[r % 4]);
        items << tableWords(kShapeRows[r]);
    }
    return joinValueList(items);
}

QString headCoefList()
{
    QStringList items;
    for (const char* row : kHeadRows)
        items << tableWords(row);
    return joinValueList(items);
}

QString inclineCoefList()
{
    QStringList items;
    for (const char* row : kInclineRows)
        items << tableWords(row);
    return joinValueList(items);
}

LookupTable shapeCoefTable()
{
    // θ1 is no axis: its groups of four θ2 rows are written into column 0
    // directly; the list fills θ2 and σφ.
    AxisTableSpec spec;
    spec.title = QStringLiteral("表3-3-3");
    spec.coefLabel = QStringLiteral("形状系数σφ");
    spec.tooltip = QStringLiteral("形状系数σφ，点击可以选取σφ值");
    spec.rowAxisNames = {QStringLiteral("θ1"), QStringLiteral("θ2")};
    spec.colAxisName = QStringLiteral("l/P");
    spec.colValues = tableWords("0 0.3 0.6 0.9 1.0");
    spec.bodyRows = 36;
    LookupTable t = axisTable(spec);
    for (int g = 0; g < 9; ++g)
        t.setBlock(3 + 4 * g, 0, 4, 1, QString::fromLatin1(kShapeTheta1[g]));
    fillBody(t, 1, shapeCoefList());
    return t;
}

LookupTable headCoefTable()
{
    AxisTableSpec spec;
    spec.title = QStringLiteral("表3-3-4");
    spec.coefLabel = QStringLiteral("水头差度系数σH");
    spec.tooltip = QStringLiteral("水头差度系数σH，点击可以选取σH值");
    spec.rowAxisNames = {QStringLiteral("H/Hd")};
    spec.colAxisName = QStringLiteral("θ1");
    for (int c = 1; c <= 16; ++c)
        spec.colValues << QString::number(10 + 5 * c);
    spec.bodyRows = 19;
    LookupTable t = axisTable(spec);
    fillBody(t, 0, headCoefList());
    return t;
}

LookupTable inclineCoefTable()
{
    LookupTable t = titledTable(QStringLiteral("表3-3-5"), QStringLiteral("迎水面倾角系数kα"), QStringLiteral("迎水面倾角系数kα，点击可以选取kα值"), 6, 8, 3, 2);
    t.setBlock(1, 0, 1, 2, QStringLiteral("P/H"));
    t.setBlock(1, 2, 1, 3, QStringLiteral("1.5～2.5"));
    t.setBlock(1, 5, 1, 3, QStringLiteral("0.5～0.8"));
    t.setBlock(2, 0, 1, 2, QStringLiteral("δ/H"));
    const char* const dh[] = {"0.3", "0.7", "1.2", "0.3", "0.7", "1.2"};
    for (int c = 0; c < 6; ++c)
        t.setText(2, 2 + c, QString::fromLatin1(dh[c]));
    t.setBlock(3, 0, 3, 1, QStringLiteral("α(°)"));
    fillBody(t, 1, inclineCoefList());
    return t;
}

QString angleText(float degrees) { return QString::number(double(degrees), 'g', 7); }

bool coefButtonRequest(CoefButton button, const GridColumns& grid, lookup::Request& req, QString* error)
{
    GridReader r(grid);
    // A divisor of 0 gives no ratio to look up at.
    auto divisor = [&r](int row) {
        const float v = r.at(row);
        r.checker().require(!r.ok() || v != 0.0f,
                            QStringLiteral("“%1”不能为0，请重新输入！").arg(r.label(row)));
        return v;
    };
    lookup::Request q;
    q.caller = lookup::CoefficientWindow;
    switch (button) {
    case CoefButton::ShapeSigmaPhi: {
        const float P = divisor(3);
        const float l = r.at(5);
        const float theta1 = r.at(6);
        const float theta2 = r.at(7);
        if (!r.ok())
            break;
        q.kind = 1;
        q.typeIndex = 3;
        q.table = shapeCoefTable();
        q.rowAxisCol = 1;
        q.colAxisRow = 2;
        q.rowQuery = theta2;
        q.colQuery = l / P;
        q.queryLine0 = QStringLiteral("θ2=") + angleText(theta2) + QStringLiteral("°");
        q.queryLine7 = ratioLine("l/P=", *q.colQuery);
        q.queryLine8 = QStringLiteral("θ1=") + angleText(theta1) + QStringLiteral("°");
        break;
    }
    case CoefButton::HeadSigmaH: {
        const float Hd = divisor(1);
        const float H = r.at(2);
        const float theta1 = r.at(6);
        if (!r.ok())
            break;
        q.kind = 2;
        q.typeIndex = 3;
        q.table = headCoefTable();
        q.rowAxisCol = 0;
        q.colAxisRow = 2;
        q.colQuery = theta1;
        q.rowQuery = H / Hd;
        q.queryLine7 = ratioLine("H/Hd=", *q.rowQuery);
        q.queryLine0 = QStringLiteral("θ1=") + angleText(theta1) + QStringLiteral("°");
        break;
    }
    case CoefButton::InclineKalpha: {
        const float H = divisor(2);
        const float P = r.at(3);
        const float delta = r.at(4);
        const float alpha = r.at(8);
        if (!r.ok())
            break;
        q.kind = 3;
        q.typeIndex = 3;
        q.table = inclineCoefTable();
        q.rowAxisCol = 1;
        q.rowQuery = alpha;
        q.colQuery = delta / H;
        q.colAxisRow = 2;
        q.queryLine0 = QStringLiteral("α=") + angleText(alpha) + QStringLiteral("°");
        q.queryLine7 = ratioLine("δ/H=", *q.colQuery);
        q.queryLine8 = ratioLine("P/H=", P / H);
        break;
    }
    case CoefButton::WesSlopeC: {
        const float Hd = divisor(1);
        const float H = r.at(2);
        const float P = r.at(3);
        const float v = r.at(5);
        if (!r.ok())
            break;
        // The chart's own set-up shows P/Hd and H0/Hd and queries P/Hd.
        q.kind = 0;
        q.typeIndex = 2;
        q.q.Hd = Hd;
        q.q.H = H;
        q.q.P = P;
        q.q.H0 = static_cast<float>(H + v * v / 19.62);
        break;
    }
    }
    if (!r.ok()) {
        if (error)
            *error = r.message();
        return false;
    }
    req = q;
    return true;
}

}  // namespace wc
