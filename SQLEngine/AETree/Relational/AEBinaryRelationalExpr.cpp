/*
 * Gives two-operand relational nodes a joined view of their columns: those of the left operand
 * first, then those of the right. Counting, fetching and marking columns as needed all rely on
 * this numbering and subtract the left count to reach the right operand. Lookup by name searches
 * both operands and rejects a name found in both. Derived nodes pass in their own file name, so
 * errors raised here point at them.
 */
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

#include <vector>

#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace SQLEngine
{
    AEBinaryRelationalExpr::AEBinaryRelationalExpr(Support::AutoPtr<AERelationalExpr> in_left,
                                                   Support::AutoPtr<AERelationalExpr> in_right) :
        AEBinaryExprT(std::move(in_left), std::move(in_right))
    {
    }

    AEBinaryRelationalExpr::AEBinaryRelationalExpr(const AEBinaryRelationalExpr& in_other) :
        AEBinaryExprT(in_other)
    {
    }

    AEBinaryRelationalExpr::~AEBinaryRelationalExpr()
    {
    }

    bool AEBinaryRelationalExpr::IsBinaryRelationalExpr() const
    {
        return true;
    }

    AEBinaryRelationalExpr* AEBinaryRelationalExpr::GetAsBinaryRelationalExpr()
    {
        return this;
    }

    const AEBinaryRelationalExpr* AEBinaryRelationalExpr::GetAsBinaryRelationalExpr() const
    {
        return this;
    }

    // The sum is made in 32 bits so that it cannot wrap before the checked cast: 40000 plus 30000
    // arrives there as 70000, not as 4464.
    vireo_uint16 AEBinaryRelationalExpr::GetJoinedColumnCount() const
    {
        const vireo_uint32 count =
            static_cast<vireo_uint32>(GetLeftOperand()->GetColumnCount()) + GetRightOperand()->GetColumnCount();
        return VIREO_NUMBER_CAST(vireo_uint16, count);
    }

    // With 3 left and 2 right columns, index 2 is the last left column, index 3 is right column 0,
    // and index 5 throws.
    RUR::IColumn* AEBinaryRelationalExpr::GetJoinedColumn(vireo_uint16 in_index, const char* in_file)
    {
        const vireo_uint16 leftCount = GetLeftOperand()->GetColumnCount();
        if (in_index < leftCount)
        {
            return GetLeftOperand()->GetColumn(in_index);
        }
        if (in_index >= GetJoinedColumnCount())
        {
            SE_THROW_INVALID_ARG(in_file);
        }
        return GetRightOperand()->GetColumn(static_cast<vireo_uint16>(in_index - leftCount));
    }

    // Uses the same split as GetJoinedColumn: with 3 left columns, position 4 becomes column 1 of
    // the right operand.
    void AEBinaryRelationalExpr::RouteDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        const vireo_uint16 leftCount = GetLeftOperand()->GetColumnCount();
        if (in_column < leftCount)
        {
            GetLeftOperand()->SetDataNeeded(in_column, in_needed);
        }
        else
        {
            GetRightOperand()->SetDataNeeded(static_cast<vireo_uint16>(in_column - leftCount), in_needed);
        }
    }

    // Returns false when neither operand knows the name. On success io_info is the one handed to
    // the operand that matched.
    bool AEBinaryRelationalExpr::FindJoinedColumn(const AEQColumnName& in_qColName, bool in_caseSensitive,
                                                  bool in_quotedCaseSensitive, AEColumnInfo& io_info,
                                                  const char* in_file)
    {
        if (in_qColName.m_column.IsEmpty())
        {
            SE_THROW_INVALID_ARG(in_file);
        }
        // A miss on the left cannot be ambiguous at this level, so the right operand's answer is
        // final.
        if (!GetLeftOperand()->FindQColumn(in_qColName, in_caseSensitive, in_quotedCaseSensitive, io_info))
        {
            return GetRightOperand()->FindQColumn(in_qColName, in_caseSensitive, in_quotedCaseSensitive, io_info);
        }
        // Binding to the left would silently hide the right operand's column.
        AEColumnInfo scratch;
        // The second search writes to a scratch object so that the left match in io_info is not
        // overwritten.
        if (GetRightOperand()->FindQColumn(in_qColName, in_caseSensitive, in_quotedCaseSensitive, scratch))
        {
            const std::vector<Support::vireo_wstring> params(1, AEUtils::GetQColString(in_qColName));
            SETHROW(SESqlErrorException(SE_ERR_NON_UNIQUE_COL_REF, params));
        }
        return true;
    }
}
}
