/*
 * Gives expressions with one operand a default behaviour: they look like their operand. Type,
 * column metadata, nullability, collation and search properties are fetched from the operand at
 * call time through the Operand helper, so nothing is cached here and a replaced operand takes
 * effect at once. A subclass whose result differs from its operand has to override the methods
 * concerned.
 */
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace
{
    const char* const UNARY_VALUE_FILE = "AETree/Value/AEUnaryValueExpr";
}

namespace Vireo
{
namespace SQLEngine
{
    AEUnaryValueExpr::AEUnaryValueExpr(SharedPtr<AEValueExpr> in_operand) : AEUnaryExprT(std::move(in_operand))
    {
    }

    AEUnaryValueExpr::AEUnaryValueExpr(const AEUnaryValueExpr& in_other) : AEUnaryExprT(in_other)
    {
    }

    AEUnaryValueExpr::~AEUnaryValueExpr()
    {
    }

    bool AEUnaryValueExpr::IsUnaryValueExpr() const
    {
        return true;
    }

    AEUnaryValueExpr* AEUnaryValueExpr::GetAsUnaryValueExpr()
    {
        return this;
    }

    const AEUnaryValueExpr* AEUnaryValueExpr::GetAsUnaryValueExpr() const
    {
        return this;
    }

    // Throws instead of returning null, so callers have to establish the kind of node before
    // asking.
    AERename* AEUnaryValueExpr::GetAsRename()
    {
        SE_THROW_INVALID_OPR("GetAsRename", UNARY_VALUE_FILE);
    }

    const AERename* AEUnaryValueExpr::GetAsRename() const
    {
        SE_THROW_INVALID_OPR("GetAsRename", UNARY_VALUE_FILE);
    }

    // Central null check for the forwarding methods below. in_operation is the name of the asking
    // method, so with the operand missing IsNullable fails with an error that names IsNullable and
    // not this helper.
    const AEValueExpr& AEUnaryValueExpr::Operand(const char* in_operation) const
    {
        const AEValueExpr* operand = GetOperand();
        if (nullptr == operand)
        {
            SE_THROW_INVALID_OPR(in_operation, UNARY_VALUE_FILE);
        }
        return *operand;
    }

    RUR::RURSearchable AEUnaryValueExpr::GetSearchable() const
    {
        return Operand("GetSearchable").GetSearchable();
    }

    bool AEUnaryValueExpr::IsAutoUnique() const
    {
        return Operand("IsAutoUnique").IsAutoUnique();
    }

    bool AEUnaryValueExpr::IsCaseSensitive() const
    {
        return Operand("IsCaseSensitive").IsCaseSensitive();
    }

    RUR::RURNullable AEUnaryValueExpr::IsNullable() const
    {
        return Operand("IsNullable").IsNullable();
    }

    RUR::RURCollatingCoercibility AEUnaryValueExpr::GetCollatingCoercibility() const
    {
        return Operand("GetCollatingCoercibility").GetCollatingCoercibility();
    }

    SharedPtr<RUR::ICollation> AEUnaryValueExpr::GetCollation() const
    {
        return Operand("GetCollation").GetCollation();
    }

    // Passes on the operand's pointer without cloning, so a change made through it reaches the
    // operand too.
    SqlTypeMetadata* AEUnaryValueExpr::GetMetadata() const
    {
        return Operand("GetMetadata").GetMetadata();
    }

    RUR::RURColumnMetadata* AEUnaryValueExpr::GetColumnMetadata() const
    {
        return Operand("GetColumnMetadata").GetColumnMetadata();
    }
}
}
