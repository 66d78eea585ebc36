#ifndef VIREO_SQLENGINE_ETCONVERT_H
#define VIREO_SQLENGINE_ETCONVERT_H

#include "SQLEngine/Executor/ETree/Value/ETConvertBase.h"
#include "Support/DataSource.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // The value of its operand converted from the operand's type into the
    // target type, read in the pieces the caller asks for. The converting
    // source is made on the first read, for the target type, and reused:
    // every read must ask in that type. Conversion warnings go to the
    // listener, errors are raised. The two metadata, the listener and the
    // connection are borrowed and must outlive the node.
    class ETConvert : public ETConvertBase
    {
    public:
        ETConvert(const Support::SqlTypeMetadata& in_targetMetadata, Support::SharedPtr<ETValueExpr> in_operand,
                  const Support::SqlTypeMetadata& in_operandMetadata, Support::IWarningListener& in_warningListener,
                  RUR::IConnection& in_connection);

        ~ETConvert() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETConvert".
        Support::vireo_wstring GetLogString() const override;

        const Support::SqlTypeMetadata& GetTargetMetadata() const
        {
            return m_targetMetadata;
        }

        // The converted value from the request's offset, at most its
        // maximum size; true when more of it remains.
        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        // The operand as the converting source reads it.
        class OperandWrapper : public Support::DataSource
        {
        public:
            explicit OperandWrapper(ETValueExpr& in_operand) : m_operand(in_operand)
            {
            }

            vireo_int64 RetrieveData(Support::DataRequest& io_request) override;

        private:
            ETValueExpr& m_operand;
        };

        const Support::SqlTypeMetadata& m_targetMetadata;
        const Support::SqlTypeMetadata& m_operandMetadata;
        Support::IWarningListener& m_warningListener;
        RUR::IConnection& m_connection;
        OperandWrapper m_operandWrapper;
        Support::AutoPtr<Support::DataSource> m_convertingDataSource;
        // Changed before every read, so that the converting source reads the
        // operand again.
        vireo_uint64 m_retrievalCount;
    };
}
}

#endif
