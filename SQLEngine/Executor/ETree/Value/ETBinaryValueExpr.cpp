/*
 * Base for value expressions with two operands: it passes the open, close and reset calls on to
 * the left operand and then to the right one.
 */
#include "SQLEngine/Executor/ETree/Value/ETBinaryValueExpr.h"

#include <utility>

namespace Vireo
{
namespace SQLEngine
{
    ETBinaryValueExpr::ETBinaryValueExpr(Support::SharedPtr<ETValueExpr> in_left,
                                         Support::SharedPtr<ETValueExpr> in_right) :
        ETBinaryExprT<ETValueExpr, ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>,
                      Support::SharedPtr<ETValueExpr>>(std::move(in_left), std::move(in_right))
    {
    }

    ETBinaryValueExpr::~ETBinaryValueExpr()
    {
    }

    void ETBinaryValueExpr::Open()
    {
        m_left->Open();
        m_right->Open();
    }

    void ETBinaryValueExpr::Close()
    {
        m_left->Close();
        m_right->Close();
    }

    bool ETBinaryValueExpr::IsOpen() const
    {
        // The node counts as open when both operands are; one closed operand is enough to make it
        // false.
        return m_left->IsOpen() && m_right->IsOpen();
    }

    void ETBinaryValueExpr::Reset()
    {
        m_left->Reset();
        m_right->Reset();
    }
}
}
