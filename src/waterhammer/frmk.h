// The pipe resistance calculator "管道抗力系数K" (`FrmK`): a helper window
// that computes the resistance coefficient K of a pipe from the terms the
// user ticks (steel wall, rock, backfill concrete, hoop reinforcement) and
// hands a value back to the window and cell that asked for it: K itself, or
// the wave speed that follows from K for the asker's pipe.
//
// Entry point for a calculator window (its resistance button):
//
//     // K into a cell of the asker:
//     FrmK::open(radiusText, KTarget::coefficient(this, [this](const QString& k) {
//         MSFlexGrid1->setTextMatrix(11, 1, k);
//     }));
//
//     // The wave speed of pipe j into the asker's grid; the pipe's diameter
//     // and the asker's Ew and ρ are read when "返回" is pressed:
//     FrmK::open(radiusText, KTarget::waveSpeed(this,
//         [this, j] { return WaveSpeedSource{..., D text, Ew text, ρ text, their labels}; },
//         [this, j](const QString& c) { MSFlexGrid1->setTextMatrix(4, j, c); }));
//
// `radiusText` is r = D/2 of the asker's current pipe as numfmt::generalText
// ("2.3"), or empty when D is no number (the radius box keeps its text).
// One resistance window at a time: opening it again (from the same or
// another window) retargets it to the new asker and writes the new r,
// keeping its other boxes; a K computed before is forgotten.
//
// "开始计算" refuses a box outside its range by its label and a K no pipe
// has (outside what the single-pipe window takes for its K); either leaves
// no K. "返回" hands back only a K computed in this opening, and a wave speed
// only from a usable D, Ew and ρ of the asker; otherwise it says what is
// missing, writes nothing and stays open. Closing the window (its close
// box) hands back nothing. An asker that has been closed meanwhile gets
// nothing.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class NumericLineEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// What a wave-speed asker gives at the hand-back: the texts of its pipe's
// diameter and of its Ew and ρ, with the labels that name them in messages.
// `missing` non-empty: the pipe cannot be served (its row is gone); the
// text is shown as it stands.
struct WaveSpeedSource {
    QString missing;
    QString d, ew, rho;
    QString dLabel, ewLabel, rhoLabel;
};

struct KTarget {
    enum class Kind { None, Coefficient, WaveSpeed };
    Kind kind = Kind::None;
    QPointer<QWidget> caller;
    std::function<WaveSpeedSource()> read;        // WaveSpeed only
    std::function<void(const QString&)> write;    // receives the text handed back

    // K as numfmt::generalText ("7.410208E+08").
    static KTarget coefficient(QWidget* caller, std::function<void(const QString&)> write);
    // c = √(Ew/ρ)/√(1 + 2·Ew/(K·r)), r = D/2, with one decimal ("776.6").
    static KTarget waveSpeed(QWidget* caller, std::function<WaveSpeedSource()> read,
                             std::function<void(const QString&)> write);
};

class FrmK : public QWidget {
    Q_OBJECT
public:
    explicit FrmK(QWidget* parent = nullptr);
    ~FrmK() override;

    // Loads the window when needed (registered as "FrmK"), aims it at
    // `target`, writes `radiusText` into the radius box unless it is empty
    // and shows it modeless.
    static FrmK* open(const QString& radiusText, const KTarget& target);

    // The K of this opening (valid only when hasK()).
    bool hasK() const { return m_hasK; }
    float k() const { return m_k; }
    // The asker served by "返回".
    QWidget* asker() const { return m_target.caller; }

    // Handlers.
    void Check1_Click(int index);
    void Command1_Click();  // 开始计算
    void Command2_Click();  // 返回

signals:
    // A value was written into the asker.
    void handedBack(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retarget(const QString& radiusText, const KTarget& target);
    void placeCheckBoxes();
    // The hand-back's text, or empty with `why` set.
    QString handBackText(QString& why) const;

    std::array<QGroupBox*, 4> Frame1{};
    std::array<QCheckBox*, 4> Check1{};
    std::array<NumericLineEdit*, 13> TxtCS{};
    std::array<QLabel*, 13> Label1{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    KTarget m_target;
    float m_k = 0;
    bool m_hasK = false;
};
