/*
 * Holds what a conversion node of the value tree needs (operand, data holder, converter and
 * warning listener) and presents the operand as its one child. Opening, closing, resetting and the
 * open test go straight to the operand, so the node keeps no open state of its own.
 */
#include "SQLEngine/Executor/ETree/Value/ETConvertBase.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SqlData.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETConvertBase::ETConvertBase(SharedPtr<ETValueExpr> in_operand, AutoPtr<SqlData> in_sqlData,
                                 AutoPtr<ISqlToSqlConverter> in_converter, IWarningListener* in_warningListener) :
        m_operand(std::move(in_operand)),
        m_sqlData(std::move(in_sqlData)),
        m_converter(std::move(in_converter)),
        m_warningListener(in_warningListener)
    {
        // Only the operand and the converter are required here; a null data holder or warning
        // listener is accepted.
        if (m_operand.IsNull() || m_converter.IsNull())
        {
            SE_THROW_INVALID_ARG("Executor/ETree/Value/ETConvertBase");
        }
    }

    ETConvertBase::~ETConvertBase()
    {
    }

    vireo_uint32 ETConvertBase::GetChildCount() const
    {
        return 1;
    }

    ETNode* ETConvertBase::GetChild(vireo_uint32 in_index)
    {
        // Index 0 is the one valid child; 1 or more throws.
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG("Executor/ETree/Value/ETConvertBase");
        }
        // The pointer is borrowed: the node still holds its share of the operand.
        return m_operand.Get();
    }

    void ETConvertBase::Open()
    {
        m_operand->Open();
    }

    void ETConvertBase::Close()
    {
        m_operand->Close();
    }

    bool ETConvertBase::IsOpen() const
    {
        return m_operand->IsOpen();
    }

    void ETConvertBase::Reset()
    {
        m_operand->Reset();
    }

    ETConvertBase* ETConvertBase::GetAsETConvertBase()
    {
        return this;
    }
}
}
