#ifndef VIREO_SQLENGINE_ETCONVERTBASE_H
#define VIREO_SQLENGINE_ETCONVERTBASE_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class ISqlToSqlConverter;
    class IWarningListener;
    class SqlData;
}

namespace SQLEngine
{
    // A conversion of its one operand's value into another SQL type: the
    // operand is read into the conversion's own buffer, which the input
    // converter turns into the output. Shares its operand; owns its buffer
    // and converter. Open, Close, IsOpen and Reset pass on to the operand.
    class ETConvertBase : public ETValueExpr
    {
    public:
        ~ETConvertBase() override;

        vireo_uint32 GetChildCount() const override;

        // The operand for index 0; any other raises SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        ETValueExpr* GetOperand() const
        {
            return m_operand.Get();
        }

        ETConvertBase* GetAsETConvertBase() override;

        // The buffer of the operand's type; null when the operand is read
        // straight into the output.
        Support::SqlData* GetSqlData() const
        {
            return m_sqlData.Get();
        }

        // From GetSqlData's type into the output type.
        Support::ISqlToSqlConverter* GetInputConverter() const
        {
            return m_converter.Get();
        }

        // Where the conversion's warnings go; not owned.
        Support::IWarningListener* GetWarningListener() const
        {
            return m_warningListener;
        }

    protected:
        // A null operand or converter raises SEInvalidArgumentException.
        ETConvertBase(Support::SharedPtr<ETValueExpr> in_operand, Support::AutoPtr<Support::SqlData> in_sqlData,
                      Support::AutoPtr<Support::ISqlToSqlConverter> in_converter,
                      Support::IWarningListener* in_warningListener);

    private:
        Support::SharedPtr<ETValueExpr> m_operand;
        Support::AutoPtr<Support::SqlData> m_sqlData;
        Support::AutoPtr<Support::ISqlToSqlConverter> m_converter;
        Support::IWarningListener* m_warningListener;
    };
}
}

#endif
