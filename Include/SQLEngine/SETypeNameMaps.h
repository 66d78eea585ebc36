#ifndef VIREO_SQLENGINE_SETYPENAMEMAPS_H
#define VIREO_SQLENGINE_SETYPENAMEMAPS_H

#include <map>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The SQL type names of CAST and CONVERT: the ODBC names ("SQL_INTEGER")
    // and the SQL-92 names ("INTEGER") to their SQL type codes, ignoring case
    // independently of the process locale. One object, built while the
    // library loads, after the name constants it reads; read-only afterwards.
    class SETypeNameMaps
    {
    public:
        // The code of an ODBC type name; 0 when the name is not one.
        static vireo_int16 TypeNameToSQLType(const Support::vireo_wstring& in_typeName);

        // The code of an SQL-92 type name; 0 when the name is not one.
        static vireo_int16 SQL92TypeNameToSQLType(const Support::vireo_wstring& in_typeName);

        static const SETypeNameMaps s_instance;

    private:
        typedef std::map<Support::vireo_wstring, vireo_int16,
                         Support::vireo_wstring::CaseInsensitiveComparator>
            TypeNameMap;

        SETypeNameMaps();

        SETypeNameMaps(const SETypeNameMaps&) = delete;
        SETypeNameMaps& operator=(const SETypeNameMaps&) = delete;

        static vireo_int16 Find(const TypeNameMap& in_map, const Support::vireo_wstring& in_typeName);

        TypeNameMap m_odbcTypeNames;
        TypeNameMap m_sql92TypeNames;
    };
}
}

#endif
