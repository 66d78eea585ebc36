#ifndef VIREO_SQLENGINE_AEBUILDERUTILS_H
#define VIREO_SQLENGINE_AEBUILDERUTILS_H

#include <vector>

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/AEQSClauseType.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEValueList;
    class PSParseNode;
    class AESubQuery;
    class RURExtDataEngineContext;

    // The result column a column definition or a RETURNING clause declares,
    // made by the data engine's column factory (which refuses a type name
    // it does not know); owned by the caller. An interval type is named as
    // the connection names its SQL type, with its two precisions as
    // parameters.
    RUR::IColumn* CreateColumn(PSParseNode* in_node, AEQueryScope& in_queryScope);

    // The type name and the parameters a column's data-type node writes;
    // true for an interval type, which is named as the connection names its
    // SQL type, with its leading and fractional precisions as parameters.
    bool ReadColumnDataType(PSParseNode& in_dataType, RURExtDataEngineContext& in_context,
                            Support::vireo_wstring& out_typeName, std::vector<Support::vireo_wstring>& out_parameters);

    // The PASSING clause of a pass-through construct as three aligned
    // lists, index i describing parameter i: its value, its type (a declared
    // type's fresh metadata, else a copy of the value's own; an untyped
    // dynamic parameter stays untyped, a null entry) and its name (the null
    // string when unnamed). Entries appended before a failure stay.
    void BuildNativePassingClause(PSParseNode& in_passingClauseNode, const Support::SharedPtr<AEQueryScope>& in_queryScope,
                                  AEValueList& out_values, Support::AutoVector<Support::SqlTypeMetadata>& out_metadata,
                                  std::vector<Support::vireo_wstring>& out_names);

    // The context of the scope's data engine; a scope without an engine
    // fails the assertion.
    RURExtDataEngineContext* GetScopeContext(const AEQueryScope& in_queryScope);

    // Raises SEInvalidParseTreeException naming in_file unless in_node has
    // exactly in_count children and none of them stands for an omitted part.
    void RequirePresentChildren(PSParseNode& in_node, vireo_uint32 in_count, const char* in_file);

    // Whether the IS-or-IS-NOT flag child of a predicate carries NOT; a
    // child of another kind fails the assertion.
    bool IsNegatedPredicate(PSParseNode& in_node, vireo_uint32 in_flagIndex);

    // The query of a predicate built in a scope of its own under
    // in_queryScope, as an unnamed sub-query recording in_clause; owned by
    // the caller. With in_singleColumn a query of several columns raises
    // SQL error 69.
    Support::AutoPtr<AESubQuery> BuildPredicateSubQuery(PSParseNode* in_query,
                                                        const Support::SharedPtr<AEQueryScope>& in_queryScope,
                                                        AEQSClauseType in_clause, bool in_singleColumn);
}
}

#endif
