/*
 * Base for value expressions with a single value operand: it passes Open, Close, IsOpen and Reset
 * to that operand and keeps no open state of its own, leaving retrieval to the derived classes.
 */
#include "SQLEngine/Executor/ETree/Value/ETUnaryValueExpr.h"

#include <utility>

namespace Vireo
{
namespace SQLEngine
{
    ETUnaryValueExpr::ETUnaryValueExpr(Support::SharedPtr<ETValueExpr> in_operand) :
        ETUnaryExprT<ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>>(std::move(in_operand))
    {
    }

    ETUnaryValueExpr::~ETUnaryValueExpr()
    {
    }

    void ETUnaryValueExpr::Open()
    {
        m_operand->Open();
    }

    void ETUnaryValueExpr::Close()
    {
        m_operand->Close();
    }

    bool ETUnaryValueExpr::IsOpen() const
    {
        return m_operand->IsOpen();
    }

    void ETUnaryValueExpr::Reset()
    {
        m_operand->Reset();
    }
}
}
