/*
 * Passes the open, close and reset calls of a one-operand boolean node straight to the operand.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETUnaryBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    ETUnaryBooleanExpr::ETUnaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> in_operand) :
        ETUnaryExprT(std::move(in_operand))
    {
    }

    ETUnaryBooleanExpr::~ETUnaryBooleanExpr()
    {
    }

    void ETUnaryBooleanExpr::Open()
    {
        m_operand->Open();
    }

    void ETUnaryBooleanExpr::Close()
    {
        m_operand->Close();
    }

    bool ETUnaryBooleanExpr::IsOpen() const
    {
        // No open state is kept here, so the answer cannot differ from the operand's own.
        return m_operand->IsOpen();
    }

    void ETUnaryBooleanExpr::Reset()
    {
        m_operand->Reset();
    }
}
}
