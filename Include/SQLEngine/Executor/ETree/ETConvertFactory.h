#ifndef VIREO_SQLENGINE_ETCONVERTFACTORY_H
#define VIREO_SQLENGINE_ETCONVERTFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/Span.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace Support
{
    class IWarningListener;
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETConvert;
    class ETRelationalConvert;
    class ETRelationalExpr;
    class ETValueExpr;

    // Where the conversion nodes are made. The caller owns each node; when
    // one cannot be made, its operand is released or destroyed.
    class ETConvertFactory
    {
    public:
        // in_operand read in the source type, delivered in the target type.
        // Both metadata, the listener and the connection must outlive the
        // node.
        static ETConvert* MakeNewConvertNode(const Support::SqlTypeMetadata& in_targetMetadata,
                                             Support::SharedPtr<ETValueExpr> in_operand,
                                             const Support::SqlTypeMetadata& in_sourceMetadata,
                                             Support::IWarningListener& in_warningListener,
                                             RUR::IConnection& in_connection);

        // The span form with a span of this one metadata.
        static ETRelationalConvert* MakeNewRelationalConvertNode(const Support::SqlTypeMetadata& in_metadata,
                                                                 Support::AutoPtr<ETRelationalExpr> in_operand,
                                                                 Support::IWarningListener* in_warningListener,
                                                                 RUR::IConnection* in_connection);

        // One entry per column: the type the operand delivers a converted
        // column in, null for a column passed through.
        static ETRelationalConvert* MakeNewRelationalConvertNode(
            Support::Span<const Support::SqlTypeMetadata* const> in_metadata,
            Support::AutoPtr<ETRelationalExpr> in_operand, Support::IWarningListener* in_warningListener,
            RUR::IConnection* in_connection);

    private:
        ETConvertFactory() = delete;
    };
}
}

#endif
