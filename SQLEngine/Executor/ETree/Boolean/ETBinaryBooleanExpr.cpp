#include "SQLEngine/Executor/ETree/Boolean/ETBinaryBooleanExpr.h"

#include "vireotrace.h"

namespace Vireo
{
namespace SQLEngine
{
    ETBinaryBooleanExpr::ETBinaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> in_left,
                                             Support::AutoPtr<ETBooleanExpr> in_right) :
        ETBinaryExprT(std::move(in_left), std::move(in_right))
    {
    }

    ETBinaryBooleanExpr::~ETBinaryBooleanExpr()
    {
    }

    void ETBinaryBooleanExpr::Open()
    {
        m_left->Open();
        try
        {
            m_right->Open();
        }
        catch (...)
        {
            m_left->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    void ETBinaryBooleanExpr::Close()
    {
        if (!IsOpen())
        {
            return;
        }
        m_left->Close();
        m_right->Close();
    }

    bool ETBinaryBooleanExpr::IsOpen() const
    {
        return m_left->IsOpen() && m_right->IsOpen();
    }

    void ETBinaryBooleanExpr::Reset()
    {
        m_left->Reset();
        m_right->Reset();
    }
}
}
