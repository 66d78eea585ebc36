#ifndef VIREO_SQLENGINE_ETMATERIALIZERUTILS_H
#define VIREO_SQLENGINE_ETMATERIALIZERUTILS_H

#include "Support/SharedPtr.h"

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
    class AEValueExpr;
    class ETValueExpr;

    // The materializer's stateless helpers.
    class ETMaterializerUtils
    {
    public:
        // Whether two SQL types are equal, so that no conversion is needed.
        // The first operand's type family picks the rule; in_compareLength
        // also demands equal lengths of character and binary types.
        static bool IsMetadataEqual(const Support::SqlTypeMetadata& in_left,
                                    const Support::SqlTypeMetadata& in_right, bool in_compareLength);

        // Puts a conversion into in_targetMetadata over io_etValueExpr when
        // the algebraic value's own type is not equal to it (IsMetadataEqual,
        // the target first); otherwise leaves the node as it is. The node is
        // replaced only once the conversion exists. The target metadata, the
        // listener and the connection must outlive the conversion; null
        // pointers fail the assertion.
        static void AddConversionNode(AEValueExpr* in_aeValueExpr, const Support::SqlTypeMetadata& in_targetMetadata,
                                      Support::SharedPtr<ETValueExpr>& io_etValueExpr,
                                      Support::IWarningListener* in_warningListener, bool in_compareLength,
                                      RUR::IConnection* in_connection);

    private:
        ETMaterializerUtils() = delete;
    };
}
}

#endif
