/*
 * Pairs two relational operands without a join condition. Column numbering, name lookup and
 * data-needed routing come from the binary relational base, to which this node adds its file name
 * for error reports. The column accessors first check that both operands are present.
 */
#include "SQLEngine/AETree/Relational/AECrossJoin.h"

#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace
{
    const char* const CROSS_JOIN_FILE = "AETree/Relational/AECrossJoin";
}

namespace Vireo
{
namespace SQLEngine
{
    AECrossJoin::AECrossJoin(AutoPtr<AERelationalExpr> in_left, AutoPtr<AERelationalExpr> in_right) :
        AEBinaryRelationalExpr(std::move(in_left), std::move(in_right))
    {
    }

    AECrossJoin::AECrossJoin(const AECrossJoin& in_other) : AEBinaryRelationalExpr(in_other)
    {
    }

    AECrossJoin::~AECrossJoin()
    {
    }

    // Turns a missing operand into an invalid tree exception. Without it, the joined column
    // methods would dereference null.
    void AECrossJoin::CheckOperands() const
    {
        if ((nullptr == GetLeftOperand()) || (nullptr == GetRightOperand()))
        {
            AE_THROW_INVALID_AET(CROSS_JOIN_FILE);
        }
    }

    void AECrossJoin::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCrossJoin(this);
    }

    AECrossJoin* AECrossJoin::Clone() const
    {
        return new AECrossJoin(*this);
    }

    AENodeType AECrossJoin::GetNodeType() const
    {
        return AE_NT_RX_CROSSJOIN;
    }

    vireo_wstring AECrossJoin::GetLogString() const
    {
        return vireo_wstring(L"AECrossJoin");
    }

    vireo_uint16 AECrossJoin::GetColumnCount() const
    {
        CheckOperands();
        return GetJoinedColumnCount();
    }

    RUR::IColumn* AECrossJoin::GetColumn(vireo_uint16 in_index)
    {
        // Has to come before the lookup, which asks the left operand for its column count straight
        // away.
        CheckOperands();
        return GetJoinedColumn(in_index, CROSS_JOIN_FILE);
    }

    // Only the right operand is told that it can use a cache; the left operand's setting is not
    // touched.
    void AECrossJoin::EvaluateUseCaching()
    {
        GetRightOperand()->SetCanUseCache(true);
    }

    // A name found in both operands raises an error instead of picking the left one.
    bool AECrossJoin::FindQColumn(const AEQColumnName& in_qColName, bool in_caseSensitive,
                                  bool in_quotedCaseSensitive, AEColumnInfo& io_info)
    {
        return FindJoinedColumn(in_qColName, in_caseSensitive, in_quotedCaseSensitive, io_info, CROSS_JOIN_FILE);
    }

    AECrossJoin* AECrossJoin::GetAsCrossJoin()
    {
        return this;
    }

    const AECrossJoin* AECrossJoin::GetAsCrossJoin() const
    {
        return this;
    }

    void AECrossJoin::SetDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        RouteDataNeeded(in_column, in_needed);
    }
}
}
