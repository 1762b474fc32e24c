// The program-wide calculation state shared by every calculator window and
// the shared hydraulic routines. Routines take few arguments: a caller fills
// the input cells, calls the routine and reads the result cells afterwards.
// One instance lives for the whole run (cal()); tests start from a fresh one
// with resetCal().
#pragma once

#include <QString>
#include <cstdint>

struct mdlCAL {
    // Wave height of the alternative wave formula (kept in double precision).
    double WaveHeightAlt = 0;

    int16_t LoopIndex = 0;
    int16_t ChannelMode = 0;
    int16_t WeirVariant = 0;
    int16_t NoticeId = 0;
    float ParamP = 0;
    float AuxValue = 0;
    int16_t LookupCaller = 0;
    int16_t CalcSubType = 0;
    float DischargeQ = 0;
    float BottomWidth = 0;
    float SideSlope = 0;
    float FlowDepth = 0;
    int16_t ControlEnd = 0;
    float InletPhi = 0;
    float TopWidth = 0;
    float HeadH = 0;
    float HeadH0 = 0;
    float CrestThickness = 0;
    float CrestHeadRatio = 0;
    QString FlowTypeText;
    float GateOpening = 0;
    float DownstreamHeadHs = 0;
    float WeirHeightP = 0;
    float WeirHeightP2 = 0;
    float DesignHeadHd = 0;
    float TailwaterDepthHt = 0;
    float ThetaDeg = 0;
    float ThetaRad = 0;
    float ApproachWidthB = 0;
    float BayWidth = 0;
    int16_t BayCount = 0;
    float ApproachVelocity = 0;
    float WeirCoefM = 0;
    float InputCoefM = 0;
    float InputCoefMs = 0;
    float SubmergenceSigma = 0;
    float ContractionEps = 0;
    float CoefC = 0;
    float FaceAngleAlpha = 0;
    float BevelHeightF = 0;
    float BevelWidthE = 0;
    float ArcRadiusR = 0;
    QString OutflowRegimeText;
    float HeadDropDz = 0;
    float PierPositionA = 0;
    float LookupRowAxisQuery = 0;
    float LookupColAxisQuery = 0;
    int16_t LookupRowAxisCol = 0;
    int16_t LookupColAxisRow = 0;
    float PickedChartValue = 0;
    float InterpX = 0;
    float InterpX1 = 0;
    float InterpY1 = 0;
    float InterpX2 = 0;
    float InterpY2 = 0;
    float InterpResult = 0;
    float ShapeCoefSigmaPhi = 0;
    float HeadCoefSigmaH = 0;
    float FaceAngleCoefK = 0;
    float FaceSlantLength = 0;
    float Theta1 = 0;
    float Theta2 = 0;
    float CrestLengthB = 0;
    float PierShapeCoef = 0;
    float AbutmentShapeAlpha = 0;
    float PierThicknessD = 0;
    float SideBayDelta = 0;
    float PierContractionK = 0;
    float AbutmentShapeXiK = 0;
    float PierShapeXi0 = 0;
    float VelocityCoefPhi = 0;
    float OrificeHeightD = 0;
    float PivotHeightC = 0;
    QString GateFlowKindText;
    float ContractedDepthHc = 0;
    float ConjugateDepthHc2 = 0;
    float EffectiveHeadHz = 0;
    float GateQuadP = 0;
    float GateQuadQ = 0;
    float CrestDepthBehindGate = 0;
    float GateRatioTerm = 0;
    float SideWeirQ1 = 0;
    float SideWeirQ2 = 0;
    float SideWeirH1 = 0;
    float SideWeirH2 = 0;
    float SideWeirV1 = 0;
    float SideWeirV2 = 0;
    float SideWeirE2 = 0;
    float SideWeirCheckQ = 0;
    float WindSpeed = 0;
    float FetchLength = 0;
    float WaterDepth = 0;
    float FetchNumber = 0;
    int16_t WaveFormulaCase = 0;
    float WaveHeightMean = 0;
    float WaveLength = 0;
    float WaveHeightP = 0;
    float WaveFreqP = 0;
    float WaveFreqRatio = 0;
    float WaveHdRatio = 0;
    float RatioH1Pct = 0;
    float HeightDepthRatio = 0;
    float WindDepthNumber = 0;
    float WindFactorKw = 0;
    float WindSetup = 0;
    float SetupCoefK = 0;
    float WindAngle = 0;
    float WindObliquity = 0;
    float ObliquityKbeta = 0;
    float SlopeM = 0;
    float SlopeFactor = 0;
    float RoughnessKDelta = 0;
    float RunupFreqRatio = 0;
    float RunupMean = 0;
    float TanhResult = 0;
};

// The one shared instance.
mdlCAL& cal();
// Replaces the shared instance by a fresh one (every cell zero or empty).
void resetCal();

// Two-point linear interpolation y = y2 - (y2 - y1)(x2 - x)/(x2 - x1) in
// single precision, in the order of operations the reports were checked
// against. The result goes to cal().InterpResult. With x1 = x2 nothing is
// computed, InterpResult keeps its previous value and false is returned.
bool Interpolate(float x, float y1, float x1, float y2, float x2);
// The same with the points given as texts (interpolateTexts); the
// arithmetic is then done in double precision. A text that is not a number
// leaves InterpResult unchanged and returns false.
bool Interpolate(const QString& x, const QString& y1, const QString& x1,
                 const QString& y2, const QString& x2);
