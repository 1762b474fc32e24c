#include "platform/calcreport.h"

#include "platform/rtfwriter.h"

namespace {

RtfWriter document(const QString& text, const QImage& picture)
{
    RtfWriter rtf;
    rtf.text(text);
    if (!picture.isNull())
        rtf.picture(picture);
    return rtf;
}

} // namespace

CalcReport CalcReport::text(const ReportWriter& report)
{
    CalcReport r;
    r.m_text = report;
    return r;
}

CalcReport CalcReport::rich(const QString& text, const QImage& picture)
{
    CalcReport r;
    r.m_rich = true;
    r.m_shown = text;
    r.m_shownBuilt = true;
    r.m_picture = picture;
    return r;
}

CalcReport CalcReport::nothing(const RunMessage& why)
{
    CalcReport r;
    r.m_end = End::NothingToReport;
    r.m_why = why;
    return r;
}

CalcReport CalcReport::cancelled()
{
    CalcReport r;
    r.m_end = End::Cancelled;
    return r;
}

CalcReport CalcReport::inWindow(Completion completion)
{
    CalcReport r;
    r.m_inWindow = true;
    r.m_announce = completion == Completion::Shown;
    return r;
}

CalcReport& CalcReport::stoppedPartWay(const RunMessage& why)
{
    m_end = End::StoppedPartWay;
    m_why = why;
    return *this;
}

CalcReport& CalcReport::withNotice(const RunMessage& why)
{
    m_end = End::CompleteWithNotice;
    m_why = why;
    return *this;
}

CalcReport& CalcReport::withoutCompletion()
{
    m_announce = false;
    return *this;
}

CalcReport& CalcReport::saveAs(const QString& fileName)
{
    m_fileName = fileName;
    return *this;
}

const QString& CalcReport::shownText() const
{
    if (!m_shownBuilt) {
        m_shown = m_text.windowText();
        m_shownBuilt = true;
    }
    return m_shown;
}

void CalcReport::releaseText()
{
    m_text.clear();
    m_shown.clear();
    m_shown.squeeze();
    m_shownBuilt = true;
}

QByteArray CalcReport::bytes() const
{
    return m_rich ? document(m_shown, m_picture).bytes() : m_text.bytes();
}

bool CalcReport::save(const QString& path, QString* error) const
{
    return m_rich ? document(m_shown, m_picture).save(path, error) : m_text.save(path, error);
}
