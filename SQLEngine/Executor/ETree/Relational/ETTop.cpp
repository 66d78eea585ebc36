#include "SQLEngine/Executor/ETree/Relational/ETTop.h"

#include <algorithm>
#include <sqlext.h>
#include <utility>

#include "RUR/RURDirection.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/DataRequest.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableString.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const TOP_FILE = "Executor/ETree/Relational/ETTop";

        const ETMoveRequest TOP_NEXT_ROW(RUR::RUR_DIR_NEXT, 1);

        const wchar_t* const NULL_TEXT = L"NULL";

        SharedPtr<ETValueExpr> CheckedValue(SharedPtr<ETValueExpr> in_value)
        {
            if (in_value.IsNull())
            {
                SE_THROW_INVALID_ARG(TOP_FILE);
            }
            return in_value;
        }

        [[noreturn]] void ThrowTopError(SESqlErrorType in_error, const LocalizableString& in_parameter)
        {
            SETHROW(SESqlErrorException(SESqlError(in_error, -1, -1), std::vector<LocalizableString>{ in_parameter }));
        }

        // Reads the value into the request; a failure raises in_error with
        // the failure's diagnostic.
        void ReadTopValue(ETValueExpr& io_value, DataRequest& io_request, SESqlErrorType in_error)
        {
            try
            {
                io_request.GetSqlData()->SetNull(false);
                io_value.RetrieveData(io_request);
            }
            catch (...)
            {
                ThrowTopError(in_error, ErrorException::GetCurrentExceptionLocalizableDiagnostic(-1));
            }
        }

        vireo_uint64 SaturatingSum(vireo_uint64 in_left, vireo_uint64 in_right)
        {
            return (in_left > ~static_cast<vireo_uint64>(0) - in_right) ? ~static_cast<vireo_uint64>(0)
                                                                         : in_left + in_right;
        }

        // The offset sign-extended, in the position's unsigned width.
        vireo_uint64 Widened(vireo_int32 in_offset)
        {
            return static_cast<vireo_uint64>(static_cast<vireo_int64>(in_offset));
        }
    }

    ETTop::ETTop(RUR::IStatement& in_statement, AutoPtr<ETRelationalExpr> in_operand,
                 SharedPtr<ETValueExpr> in_topValue, bool in_isPercent) :
        ETUnaryRelationalExpr(std::move(in_operand)),
        m_statement(in_statement),
        m_topValue(CheckedValue(std::move(in_topValue))),
        m_position(0),
        m_isPercent(in_isPercent),
        m_skipCount(0),
        m_topCount(0),
        m_percentage(0),
        m_hasBeenOpened(false),
        m_inputOpenedForCount(false)
    {
    }

    ETTop::ETTop(RUR::IStatement& in_statement, AutoPtr<ETRelationalExpr> in_operand,
                 SharedPtr<ETValueExpr> in_skipValue, SharedPtr<ETValueExpr> in_topValue) :
        ETUnaryRelationalExpr(std::move(in_operand)),
        m_statement(in_statement),
        m_topValue(CheckedValue(std::move(in_topValue))),
        m_position(0),
        m_isPercent(false),
        m_skipCount(0),
        m_topCount(0),
        m_percentage(0),
        m_hasBeenOpened(false),
        m_inputOpenedForCount(false)
    {
        m_skipValue = CheckedValue(std::move(in_skipValue));
    }

    ETTop::~ETTop()
    {
    }

    void ETTop::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitTop(this);
    }

    ETNodeType ETTop::GetNodeType() const
    {
        return ET_NT_TOP;
    }

    vireo_wstring ETTop::GetLogString() const
    {
        return vireo_wstring(L"ETTop");
    }

    vireo_uint64 ETTop::ReadCount(ETValueExpr& io_value)
    {
        DataRequest request(SQL_BIGINT, false);
        ReadTopValue(io_value, request, SE_ERR_INVALID_VALUE_FOR_TOP);
        SqlData& data = *request.GetSqlData();
        if (data.IsNull())
        {
            ThrowTopError(SE_ERR_INVALID_VALUE_FOR_TOP, vireo_wstring(NULL_TEXT));
        }
        const vireo_int64 count = *static_cast<const vireo_int64*>(data.GetBuffer());
        if (count < 0)
        {
            ThrowTopError(SE_ERR_INVALID_VALUE_FOR_TOP, NumberConverter::ConvertInt64ToWString(count));
        }
        return static_cast<vireo_uint64>(count);
    }

    void ETTop::ReadPercentage()
    {
        DataRequest request(SQL_DOUBLE, false);
        ReadTopValue(*m_topValue, request, SE_ERR_INVALID_VALUE_FOR_TOP_PERCENT);
        SqlData& data = *request.GetSqlData();
        if (data.IsNull())
        {
            ThrowTopError(SE_ERR_INVALID_VALUE_FOR_TOP_PERCENT, vireo_wstring(NULL_TEXT));
        }
        const double percentage = *static_cast<const double*>(data.GetBuffer());
        // Written so that NaN fails too.
        if (!((percentage >= 0.0) && (percentage <= 100.0)))
        {
            ThrowTopError(SE_ERR_INVALID_VALUE_FOR_TOP_PERCENT, NumberConverter::ConvertDouble64ToWString(percentage));
        }
        m_percentage = percentage;
    }

    vireo_uint64 ETTop::ComputePercentageRowCount(const Context& in_context)
    {
        ETRelationalExpr& input = *GetOperand();
        vireo_uint64 rowCount = 0;
        if (!input.GetRowCount(rowCount))
        {
            // Some inputs know their count only once filled.
            Context unlimited;
            unlimited.SetCursorType(in_context.GetCursorType());
            input.Open(unlimited);
            m_inputOpenedForCount = true;
            if (!input.GetRowCount(rowCount))
            {
                input.Close();
                m_inputOpenedForCount = false;
                SETHROW(SESqlErrorException(SESqlError(SE_ERR_TOP_PERCENT_CANT_GET_ROWCOUNT, -1, -1)));
            }
        }
        return static_cast<vireo_uint64>(static_cast<double>(rowCount) * m_percentage / 100.0);
    }

    void ETTop::ReadCounts(const Context& in_context)
    {
        if (m_isPercent)
        {
            ReadPercentage();
            m_topCount = ComputePercentageRowCount(in_context);
            m_skipCount = 0;
            return;
        }
        m_topCount = ReadCount(*m_topValue);
        m_skipCount = m_skipValue.IsNull() ? 0 : ReadCount(*m_skipValue);
    }

    void ETTop::CloseValues()
    {
        m_topValue->Close();
        if (!m_skipValue.IsNull())
        {
            m_skipValue->Close();
        }
    }

    void ETTop::Open(const Context& in_context)
    {
        m_position = 0;
        m_inputOpenedForCount = false;
        if (!m_skipValue.IsNull())
        {
            m_skipValue->Open();
        }
        try
        {
            m_topValue->Open();
        }
        catch (...)
        {
            if (!m_skipValue.IsNull())
            {
                m_skipValue->Close();
            }
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
        try
        {
            ReadCounts(in_context);
            m_hasBeenOpened = true;
            vireo_uint64 limit = SaturatingSum(m_topCount, m_skipCount);
            if (in_context.HasRowLimit() && (in_context.GetRowLimit() < limit))
            {
                limit = in_context.GetRowLimit();
            }
            if (!m_inputOpenedForCount)
            {
                GetOperand()->Open(Context(in_context.GetCursorType(), limit));
            }
        }
        catch (...)
        {
            if (m_inputOpenedForCount)
            {
                GetOperand()->Close();
            }
            CloseValues();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    bool ETTop::IsOpen() const
    {
        return GetOperand()->IsOpen() && m_topValue->IsOpen() && (m_skipValue.IsNull() || m_skipValue->IsOpen());
    }

    void ETTop::Close()
    {
        GetOperand()->Close();
        CloseValues();
    }

    void ETTop::Reset()
    {
        GetOperand()->Reset();
        m_topValue->Reset();
        if (!m_skipValue.IsNull())
        {
            m_skipValue->Reset();
        }
        m_position = 0;
    }

    bool ETTop::MoveFirst(const ETMoveRequest& in_request)
    {
        ETRelationalExpr& input = *GetOperand();
        if ((0 == m_topCount) || !input.Move(in_request))
        {
            return false;
        }
        // First never delivers a skipped row: it lands on row K + 1.
        for (vireo_uint64 skipped = 0; skipped < m_skipCount; ++skipped)
        {
            if (!input.Move(TOP_NEXT_ROW))
            {
                return false;
            }
        }
        m_position = m_skipCount + 1;
        return true;
    }

    bool ETTop::MoveNext(const ETMoveRequest& in_request)
    {
        ETRelationalExpr& input = *GetOperand();
        while (m_position < m_skipCount)
        {
            if (!input.Move(in_request))
            {
                break;
            }
            ++m_position;
        }
        if (m_position >= SaturatingSum(m_skipCount, m_topCount))
        {
            return false;
        }
        if (!input.Move(in_request))
        {
            return false;
        }
        ++m_position;
        return true;
    }

    bool ETTop::MoveTo(const ETMoveRequest& in_request, vireo_uint64 in_position)
    {
        if ((in_position <= m_skipCount) || (in_position > SaturatingSum(m_skipCount, m_topCount)))
        {
            return false;
        }
        if (!GetOperand()->Move(in_request))
        {
            return false;
        }
        m_position = in_position;
        return true;
    }

    bool ETTop::DoMove(const ETMoveRequest& in_request)
    {
        const vireo_int32 direction = static_cast<vireo_int32>(in_request.GetDirection());
        switch (direction)
        {
            case RUR::ITemporaryTable::DIR_FIRST:
                return MoveFirst(in_request);
            case RUR::RUR_DIR_NEXT:
                return MoveNext(in_request);
            case RUR::ITemporaryTable::DIR_PRIOR:
                return MoveTo(in_request, m_position - 1);
            case RUR::ITemporaryTable::DIR_ABSOLUTE:
                return MoveTo(in_request, Widened(in_request.GetOffset()));
            case RUR::ITemporaryTable::DIR_RELATIVE:
                return MoveTo(in_request, m_position + Widened(in_request.GetOffset()));
            case RUR::ITemporaryTable::DIR_LAST:
            default:
                SE_THROW_INVALID_ARG(TOP_FILE);
        }
    }

    RUR::IColumns* ETTop::GetColumns()
    {
        return GetOperand()->GetColumns();
    }

    RUR::IColumn* ETTop::GetColumn(vireo_uint16 in_column)
    {
        return GetOperand()->GetColumn(in_column);
    }

    vireo_uint16 ETTop::GetColumnCount()
    {
        return GetOperand()->GetColumnCount();
    }

    bool ETTop::GetRowCount(vireo_uint64& out_rowCount)
    {
        vireo_uint64 inputCount = 0;
        if (!m_hasBeenOpened || !GetOperand()->GetRowCount(inputCount))
        {
            return false;
        }
        out_rowCount = (inputCount <= m_skipCount) ? 0 : std::min(m_topCount, inputCount - m_skipCount);
        return true;
    }

    bool ETTop::IsOffsetSupported()
    {
        return GetOperand()->IsOffsetSupported();
    }

    bool ETTop::MarkCell(vireo_uint16 in_column)
    {
        return GetOperand()->MarkCell(in_column);
    }

    bool ETTop::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return GetOperand()->RetrieveData(in_column, io_request);
    }

    bool ETTop::EnableRowWarnings()
    {
        return EnableChildRowWarnings();
    }

    void ETTop::PostRowWarnings()
    {
        PostChildRowWarnings();
    }
}
}
