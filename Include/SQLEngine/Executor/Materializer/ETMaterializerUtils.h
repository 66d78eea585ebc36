#ifndef VIREO_SQLENGINE_ETMATERIALIZERUTILS_H
#define VIREO_SQLENGINE_ETMATERIALIZERUTILS_H

#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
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

    class AEBooleanExpr;
    class AEProject;
    class AESubQuery;
    class ETMaterializer;
    class ETPushDownContainer;
    class IPushDownContainer;
    class IPushDownFilter;
    class IPushDownSort;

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

        // Carrying filters and sorts towards the tables below.

        // One push-down filter per conjunct of in_filter, appended to
        // io_filters in left-to-right order; they point into in_filter,
        // which must outlive them. A null filter fails the assertion.
        static void SplitFilterForPushDown(AEBooleanExpr* in_filter,
                                           Support::AutoVector<IPushDownFilter>& io_filters);

        // Hands the enclosing container's filters (none without one) to the
        // projection's operand unchanged. A projection stops the sort:
        // io_sort is left as it is and no sort reaches io_operandContainer.
        static void PushDownThroughProject(AEProject* in_project, IPushDownContainer* in_parentContainer,
                                           ETPushDownContainer& io_operandContainer,
                                           Support::AutoPtr<IPushDownSort>& io_sort);

        // Hands the enclosing container's filters and sort (nothing without
        // one) to the operand of the sub-query. Below a projection a filter
        // that reads the sub-query goes down rewritten in terms of the
        // projection's expressions, in a wrapper that io_wrappers owns and
        // that must outlive the operand's materialization; marking the
        // wrapper marks the offered filter. Below a union, a table, a native
        // relation, a common table expression or a PIVOT's aggregation no
        // filter passes, only the sort. An operand of another kind (an
        // aggregation outside PIVOT among them) raises
        // SEInvalidOperationException naming "PushDownThroughSubquery". A
        // rewrite needs the executor context's statement being
        // materialized, which keeps the replaced column nodes alive.
        static void PushDownThroughSubquery(ETMaterializer* in_materializer, AESubQuery* in_subQueryNode,
                                            IPushDownContainer* in_parentContainer,
                                            ETPushDownContainer& io_operandContainer,
                                            Support::AutoVector<IPushDownFilter>& io_wrappers);

    private:
        ETMaterializerUtils() = delete;
    };
}
}

#endif
