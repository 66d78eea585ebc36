#include "SQLEngine/Executor/ETree/Relational/ETUnaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    ETUnaryRelationalExpr::ETUnaryRelationalExpr(Support::AutoPtr<ETRelationalExpr> in_operand) :
        ETUnaryExprT<ETRelationalExpr, ETRelationalExpr, Support::AutoPtr<ETRelationalExpr>>(std::move(in_operand))
    {
    }

    ETUnaryRelationalExpr::~ETUnaryRelationalExpr()
    {
    }

    bool ETUnaryRelationalExpr::GetDataNeeded(vireo_uint16 in_column)
    {
        return GetOperand()->GetDataNeeded(in_column);
    }

    vireo_uint16 ETUnaryRelationalExpr::GetBookmarkSize()
    {
        return GetOperand()->GetBookmarkSize();
    }

    void ETUnaryRelationalExpr::GetBookmark(unsigned char* out_bookmark)
    {
        GetOperand()->GetBookmark(out_bookmark);
    }

    bool ETUnaryRelationalExpr::GotoBookmark(const unsigned char* in_bookmark)
    {
        return GetOperand()->MoveToBookmark(in_bookmark);
    }
}
}
