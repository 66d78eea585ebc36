/*
 * Converts cells of one result column into an application buffer, reusing one intermediate value
 * and one converter from row to row. SetTarget must succeed before ConvertFixedWidthType is
 * called. Each conversion tries the cell's text first if both the result and the converter can
 * work with it, and otherwise retrieves the value and converts that. Either way Deliver writes the
 * length and indicator, after Report has dealt with any diagnostic.
 */
#include "ODBC/DataProcessing/FixedWidthCellConverter.h"

#include <utility>

#include <sqlext.h>

#include "ODBC/DiagManager.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "Support/ConversionResult.h"
#include "Support/SqlCData.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    FixedWidthCellConverter::FixedWidthCellConverter(RUR::IConnection& in_connection, RUR::IResult* in_result,
                                                     DiagManager* in_diagMgr, vireo_uint16 in_column) :
        m_result(in_result),
        m_target(nullptr),
        m_diagMgr(in_diagMgr),
        m_column(in_column),
        m_cType(0),
        m_connection(in_connection),
        m_rowTexts(nullptr),
        m_resultHasText(true),
        m_offerText(false)
    {
        VIREO_ASSERT(nullptr != m_result);
        const Support::SqlTypeMetadata* metadata = m_result->GetSelectColumns()->GetColumn(in_column)->GetMetadata();
        // This value is created from the column's metadata once and refilled for each row.
        m_cell = in_connection.GetSqlDataFactory()->CreateNewSqlData(*metadata);
        // A character cell's text is its value, not a text its converter's
        // source type reads: it goes through the value.
        m_resultHasText = !metadata->IsCharacterType() && !metadata->IsWideCharacterType();
    }

    FixedWidthCellConverter::~FixedWidthCellConverter()
    {
    }

    void FixedWidthCellConverter::SetTarget(Support::SqlCData* in_target)
    {
        VIREO_ASSERT(nullptr != in_target);
        // The target may already have its new type: a pair the factory
        // refuses must not leave the old pair's converter to write into it.
        Clear();
        // If creation throws, the members below are still in their cleared state and no half-set
        // target remains.
        Support::AutoPtr<Support::ISqlToCConverter> converter =
            m_connection.GetSqlConverterFactory()->CreateNewSqlToCConverter(*m_cell, *in_target, m_diagMgr);
        m_converter = std::move(converter);
        m_target = in_target;
        m_cType = in_target->GetMetadata()->GetCType();
        // Text is offered only if both sides agree. m_resultHasText outlives a change of target,
        // because it describes the column and not the buffer.
        m_offerText = m_resultHasText && m_converter->TakesText();
    }

    void FixedWidthCellConverter::Clear()
    {
        m_converter.Reset(nullptr);
        m_target = nullptr;
        m_cType = 0;
        m_offerText = false;
    }

    OutputConversionOutcome FixedWidthCellConverter::ConvertFixedWidthType(SQLLEN* in_lengthPtr,
                                                                           SQLLEN* in_indicatorPtr,
                                                                           vireo_int32 in_row)
    {
        VIREO_ASSERT(HasConverter() && (nullptr != m_target));
        // Owned from here; nothing between its making and Report throws.
        Support::ConversionResult* result = nullptr;
        bool cut = false;
        if (!m_offerText || !ConvertText(result))
        {
            Support::SqlData& cell = *m_cell;
            // The value still carries the previous row's state, so a NULL there must be cleared
            // before the next retrieval.
            cell.SetNull(false);
            const vireo_int64 total = m_result->RetrieveData(m_column, cell, 0, RUR::IResult::RETRIEVE_ALL_DATA);
            VIREO_ASSERT((RUR::IResult::MORE_DATA_NO_TOTAL == total) || (0 <= total));
            // The value counts as cut if its total size is unknown or exceeds what was stored: 20
            // reported against 16 held is a cut. A NULL cell has no length to compare.
            cut = (RUR::IResult::MORE_DATA_NO_TOTAL == total) ||
                  (!cell.IsNull() && (total > static_cast<vireo_int64>(cell.GetLength())));
            result = m_converter->Convert(cell, *m_target);
        }
        if (nullptr != result)
        {
            return Report(result, cut, in_lengthPtr, in_indicatorPtr, in_row);
        }
        return Deliver(cut, in_lengthPtr, in_indicatorPtr, false);
    }

    OutputConversionOutcome FixedWidthCellConverter::Report(Support::ConversionResult* in_result, bool in_cut,
                                                            SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr,
                                                            vireo_int32 in_row)
    {
        // Takes ownership first, so the result is freed even when Check throws.
        Support::AutoPtr<Support::ConversionResult> result(in_result);
        // Check throws an error and answers false for a warning it posted.
        const bool warned = !result->Check(*m_diagMgr, m_column + 1, in_row, true);
        return Deliver(in_cut, in_lengthPtr, in_indicatorPtr, warned);
    }

    OutputConversionOutcome FixedWidthCellConverter::Deliver(bool in_cut, SQLLEN* in_lengthPtr,
                                                             SQLLEN* in_indicatorPtr, bool in_warned) const
    {
        // NULL is handled first, since a NULL target has no length to report.
        if (m_target->IsNull())
        {
            return OutputDataConverter::SetTargetNull(in_lengthPtr, in_indicatorPtr);
        }
        if (nullptr != in_lengthPtr)
        {
            *in_lengthPtr = in_cut ? SQL_NO_TOTAL : static_cast<SQLLEN>(m_target->GetLength());
        }
        OutputDataConverter::SetTargetNotNull(in_lengthPtr, in_indicatorPtr);
        return in_warned ? OUTPUT_WARNED : OUTPUT_DONE;
    }

    // Answers false if the cell must go through its value. That is permanent when the result has
    // no text for the column, but holds for this cell alone when the converter declines the text.
    bool FixedWidthCellConverter::ConvertText(Support::ConversionResult*& out_result)
    {
        const char* text = nullptr;
        vireo_uint32 length = 0;
        if (!m_result->GetCellText(m_rowTexts, m_column, text, length))
        {
            // The result never holds this column as text: stop asking.
            m_resultHasText = false;
            m_offerText = false;
            return false;
        }
        // The call succeeded without a text pointer, which stands for a NULL cell; there is
        // nothing to convert.
        if (nullptr == text)
        {
            m_target->SetNull(true);
            return true;
        }
        return m_converter->ConvertText(text, length, *m_target, out_result);
    }
}
}
