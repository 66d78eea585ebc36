/*
 * Sorts the conversion results posted for one column into error rows and warning rows. The row
 * number is not passed to Post but read from the caller's counter, so the caller must set that
 * counter before posting.
 */
#include "Support/MultiRowsConversionListener.h"

#include "Support/ConversionResult.h"

namespace Vireo
{
namespace Support
{
    // Index 0 is reported as column 1. The counter is held by reference and must outlive the
    // listener.
    MultiRowsConversionListener::MultiRowsConversionListener(vireo_uint16 in_columnIndex,
                                                             vireo_uint32& in_rowNumberSource,
                                                             IWarningListener& in_warningListener) :
        m_columnNumber(static_cast<vireo_uint16>(in_columnIndex + 1)),
        m_rowNumberSource(in_rowNumberSource),
        m_warningListener(in_warningListener)
    {
    }

    MultiRowsConversionListener::~MultiRowsConversionListener()
    {
    }

    void MultiRowsConversionListener::Post(const ConversionResult& in_result)
    {
        // True from Check files the row as an error, false as a warning; a row with both outcomes
        // lands in both collections.
        if (in_result.Check(m_warningListener, m_columnNumber,
                            static_cast<vireo_int32>(m_rowNumberSource), false))
        {
            m_errorRows.insert(m_rowNumberSource);
        }
        else
        {
            OnWarning();
        }
    }

    vireo_uint32& MultiRowsConversionListener::GetRowNumberSource() const
    {
        return m_rowNumberSource;
    }

    void MultiRowsConversionListener::RegisterRowNumberSource(vireo_uint32& in_rowNumberSource)
    {
        // The counter stays the one given at construction; only its value
        // changes.
        m_rowNumberSource = in_rowNumberSource;
    }

    void MultiRowsConversionListener::Reset()
    {
        // The row counter and column number keep their values.
        m_warningRows.clear();
        m_errorRows.clear();
    }

    void MultiRowsConversionListener::OnWarning()
    {
        m_warningRows.insert(m_rowNumberSource);
    }
}
}
