#ifndef VIREO_SQLENGINE_ETMATERIALIZERUTILS_H
#define VIREO_SQLENGINE_ETMATERIALIZERUTILS_H

#include <vector>

#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"
#include "Support/Span.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IConnection;
    class RURColumnMetadata;
}

namespace Support
{
    class IWarningListener;
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEBooleanExpr;
    class AENode;
    class AEProject;
    class AEQueryScope;
    class AERelationalExpr;
    class AESubQuery;
    class AEValueExpr;
    class AEValueList;
    class ETBooleanExpr;
    class ETMaterializer;
    class ETPushDownContainer;
    class ETRelationalExpr;
    class ETValueExpr;
    class ETValueList;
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

        // The same for a value stored into a column (INSERT, UPDATE ... SET):
        // like every conversion but a CAST's, it keeps a character or binary
        // value longer than the column whole, so that the write fails with
        // 22001 instead of storing it cut.
        static void AddStoreConversionNode(AEValueExpr* in_aeValueExpr, const Support::SqlTypeMetadata& in_column,
                                           Support::SharedPtr<ETValueExpr>& io_etValueExpr,
                                           Support::IWarningListener* in_warningListener, bool in_compareLength,
                                           RUR::IConnection* in_connection);

        // Wraps io_etRelationalExpr in a conversion of its column 0 when the
        // algebraic relation's column 0 is not of in_metadata (lengths
        // ignored): the column is fetched in its own type and converted to
        // what the consumer asks for. The relation is handed over before the
        // conversion is built, so after an exception io_etRelationalExpr is
        // empty.
        static void AddConversionNode(const Support::SqlTypeMetadata& in_metadata,
                                      AERelationalExpr* in_aeRelationalExpr,
                                      Support::AutoPtr<ETRelationalExpr>& io_etRelationalExpr,
                                      Support::IWarningListener* in_warningListener,
                                      RUR::IConnection* in_connection);

        // The same for every column: in_expectedMetadata holds one non-null
        // type per column of the algebraic relation, and only the columns
        // whose own type differs are converted. A relation whose columns all
        // match keeps its node; otherwise it is wrapped once, handed over
        // first as above.
        static void AddConversionNode(Support::Span<const Support::SqlTypeMetadata* const> in_expectedMetadata,
                                      AERelationalExpr* in_aeRelationalExpr,
                                      Support::AutoPtr<ETRelationalExpr>& io_etRelationalExpr,
                                      Support::IWarningListener* in_warningListener, bool in_compareLength,
                                      RUR::IConnection* in_connection);

        // The values of in_valueList materialized in order, each converted
        // (lengths ignored) to its expected type; values beyond the span are
        // kept as built. A procedure call whose procedure returns a value
        // but whose first argument is not the return-value marker carries no
        // return-value argument, so its arguments take the types from the
        // second on.
        static Support::AutoPtr<ETValueList> MaterializeConvertedValueList(
            ETMaterializer* in_materializer, AEValueList* in_valueList,
            Support::Span<const Support::SqlTypeMetadata* const> in_expectedMetadata);

        // in_left = v1 OR in_left = v2 OR ... for the values of an IN list,
        // left-deep in list order: ((= v1) OR (= v2)) OR (= v3). Each value
        // is converted to in_metadata. An empty list, or one longer than
        // 65,535 values, raises AEInvalidAetException before any value is
        // materialized.
        static Support::AutoPtr<ETBooleanExpr> ChainOrComparisons(ETMaterializer* in_materializer,
                                                                  AEValueList* in_valueList,
                                                                  Support::SharedPtr<ETValueExpr> in_left,
                                                                  const Support::SqlTypeMetadata& in_metadata,
                                                                  const RUR::RURColumnMetadata& in_column);

        // After in_aeRelationalExpr was materialized into in_etRelationalExpr
        // (a join standing for the relations below it): every column
        // reference under in_root, outside in_skip's sub-tree (may be null),
        // that reads one of those relations is pointed at the new node, its
        // number moved by the position of that relation's first column.
        // Columns are rewritten as they are met; nothing is undone when one
        // fails.
        static void UpdateColumnReferences(AENode& in_root, AENode* in_skip, AERelationalExpr& in_aeRelationalExpr,
                                           ETRelationalExpr& in_etRelationalExpr);

        // Whether the sub-tree of in_node (itself included) holds a relation:
        // a condition or value that runs a sub-query.
        static bool HoldsSubquery(AENode& in_node);

        // The columns (AEColumn and AEProxyColumn nodes) that the sub-query
        // below in_subquery reads from relations outside it, in the order
        // met; false when its
        // value may differ for the same outer values within one execution,
        // or when a column's relation cannot be told: it calls RAND, a clock
        // function, a function, aggregate or value of the data engine, a
        // procedure or a native query, or it casts (a cut posts a warning
        // with each value computed).
        static bool FindOuterColumns(AENode& in_subquery, std::vector<AEValueExpr*>& out_columns);

        // Whether in_etRelationalExpr is the execution node of in_node or of
        // a relation below it through filters and joins; when found, the
        // left operands' column counts on the way are added to io_offset.
        static bool GetColumnOffset(AENode* in_node, ETRelationalExpr* in_etRelationalExpr, vireo_uint16& io_offset);

        // Binds every proxy column under in_node to the algebraic relation,
        // respectively to the execution relation. Each must have been
        // resolved in in_queryScope and not be bound in that form yet; any
        // other fails the assertion.
        static void UpdateProxyColRefs(AENode* in_node, AERelationalExpr* in_aeRelationalExpr,
                                       AEQueryScope& in_queryScope);
        static void UpdateProxyColRefs(AENode* in_node, ETRelationalExpr* in_etRelationalExpr,
                                       AEQueryScope& in_queryScope);

        // Owned copies whose references inside the copy point at the copied
        // nodes; references to relations outside keep their targets.
        static Support::AutoPtr<AEBooleanExpr> CloneBooleanExpr(AEBooleanExpr* in_expr);
        static Support::AutoPtr<AEValueExpr> CloneValueExpr(AEValueExpr* in_expr);

        // in_relation read once into a cache whose rows are in_columns,
        // compressed when the connection asks cached rows to be
        // (RUR_CONN_SHOULD_COMPRESS not 0). Built for a statement, the cache
        // keeps its rows for the execution, registered with the statement's
        // memory manager.
        static Support::AutoPtr<ETRelationalExpr> CacheRelation(ETMaterializer& in_materializer,
                                                                Support::AutoPtr<ETRelationalExpr> in_relation,
                                                                Support::AutoPtr<RUR::IColumns> in_columns);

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
