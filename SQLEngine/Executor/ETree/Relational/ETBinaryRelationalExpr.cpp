/*
 * Hands two relational operands to the binary expression base, which takes them over by move, so
 * the caller's AutoPtrs give them up; nothing else happens here.
 */
#include "SQLEngine/Executor/ETree/Relational/ETBinaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    ETBinaryRelationalExpr::ETBinaryRelationalExpr(Support::AutoPtr<ETRelationalExpr> in_left,
                                                   Support::AutoPtr<ETRelationalExpr> in_right) :
        ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, ETRelationalExpr, Support::AutoPtr<ETRelationalExpr>,
                      Support::AutoPtr<ETRelationalExpr>>(std::move(in_left), std::move(in_right))
    {
    }

    ETBinaryRelationalExpr::~ETBinaryRelationalExpr()
    {
    }
}
}
