#ifndef VIREO_SQLENGINE_AEBUILDERUTILS_H
#define VIREO_SQLENGINE_AEBUILDERUTILS_H

#include <vector>

#include "SQLEngine/AEBuilder/AEQueryScope.h"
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

    // The result column a column definition or a RETURNING clause declares,
    // made by the data engine's column factory (which refuses a type name
    // it does not know); owned by the caller. An interval type is named as
    // the connection names its SQL type, with its two precisions as
    // parameters.
    RUR::IColumn* CreateColumn(PSParseNode* in_node, AEQueryScope& in_queryScope);

    // The PASSING clause of a pass-through construct as three aligned
    // lists, index i describing parameter i: its value, its type (a declared
    // type's fresh metadata, else a copy of the value's own; an untyped
    // dynamic parameter stays untyped, a null entry) and its name (the null
    // string when unnamed). Entries appended before a failure stay.
    void BuildNativePassingClause(PSParseNode& in_passingClauseNode, const Support::SharedPtr<AEQueryScope>& in_queryScope,
                                  AEValueList& out_values, Support::AutoVector<Support::SqlTypeMetadata>& out_metadata,
                                  std::vector<Support::vireo_wstring>& out_names);
}
}

#endif
