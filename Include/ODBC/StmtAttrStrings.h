#ifndef VIREO_ODBC_STMTATTRSTRINGS_H
#define VIREO_ODBC_STMTATTRSTRINGS_H

#include <cstddef>
#include <map>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // The names of the statement attributes, for log lines. Only
    // read after construction, so lookups take no lock.
    class StmtAttrStrings
    {
    public:
        StmtAttrStrings();

        // Null for an attribute without a name.
        const char* Find(vireo_int32 in_attribute) const;

        std::size_t GetCount() const { return m_names.size(); }

        const std::map<vireo_int32, const char*>& GetNames() const { return m_names; }

    private:
        std::map<vireo_int32, const char*> m_names;
    };
}
}

#endif
