#ifndef VIREO_RUR_RURSTMTPROPERTIES_H
#define VIREO_RUR_RURSTMTPROPERTIES_H

#include <map>
#include <utility>
#include <vector>

#include "RUR/RURStmtPropertyKey.h"
#include "RUR/RURStmtPropertyLimitKeys.h"
#include "Support/AttributeType.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
}

namespace RUR
{
    // The process-wide tables of the statement property keys: the ODBC
    // statement attributes that map to keys, the limit keys of the limited
    // properties, the defaults, names and value types. Built when the
    // library is loaded and read-only afterwards.
    class RURStmtProperties
    {
    public:
        static RURStmtProperties& GetInstance();

        // True and out_key set when the ODBC statement attribute has a key;
        // false leaves out_key untouched.
        static bool MapStmtAttrKeyToRURStmtPropKey(long in_attribute, RURStmtPropertyKey& out_key);

        // True and out_limits set when the key is limited; false leaves
        // out_limits untouched.
        static bool MapRURStmtPropKeyToRURStmtPropLimitations(RURStmtPropertyKey in_key,
                                                              RURStmtPropertyLimitKeys& out_limits);

        // Owned by the table; a statement stores clones.
        static const std::map<RURStmtPropertyKey, Support::AttributeData*>&
        GetDefaultStatementProperties();

        // The keys a statement answers for. The rowset-size limits are
        // defaults without being listed.
        static const std::vector<RURStmtPropertyKey>& GetPropertyList();

        // A number that is no key fails an assertion.
        static Support::vireo_wstring GetPropertyName(RURStmtPropertyKey in_key);

        // RUR_STMT_ALL has no type and throws std::runtime_error; a number
        // that is no key fails an assertion.
        static Support::AttributeType GetPropertyType(RURStmtPropertyKey in_key);

    private:
        RURStmtProperties();

        RURStmtProperties(const RURStmtProperties&) = delete;
        RURStmtProperties& operator=(const RURStmtProperties&) = delete;

        // Owns the default values until the process ends.
        class DefaultPropertyMap : public std::map<RURStmtPropertyKey, Support::AttributeData*>
        {
        public:
            DefaultPropertyMap();
            ~DefaultPropertyMap();

        private:
            DefaultPropertyMap(const DefaultPropertyMap&) = delete;
            DefaultPropertyMap& operator=(const DefaultPropertyMap&) = delete;
        };

        // In the order they are built.
        static const std::map<long, RURStmtPropertyKey> s_stmtPropMap;
        static const std::map<RURStmtPropertyKey, RURStmtPropertyLimitKeys> s_stmtPropLimitMap;
        static const std::vector<RURStmtPropertyKey> s_stmtPropList;
        static const DefaultPropertyMap s_defaultProps;
        static const std::vector<std::pair<RURStmtPropertyKey, Support::vireo_wstring> >
            s_propertyNameMap;
        static const std::vector<std::pair<RURStmtPropertyKey, Support::AttributeType> >
            s_propertyTypeMap;
    };
}
}

#endif
