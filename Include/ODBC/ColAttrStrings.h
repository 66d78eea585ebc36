#ifndef VIREO_ODBC_COLATTRSTRINGS_H
#define VIREO_ODBC_COLATTRSTRINGS_H

#include <cstddef>
#include <map>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // The names of the SQLColAttribute field identifiers, for log lines. Only
    // read after construction, so lookups take no lock.
    class ColAttrStrings
    {
    public:
        ColAttrStrings();

        // Null for an identifier without a name.
        const char* Find(vireo_int32 in_fieldIdentifier) const;

        std::size_t GetCount() const { return m_names.size(); }

        const std::map<vireo_int32, const char*>& GetNames() const { return m_names; }

    private:
        std::map<vireo_int32, const char*> m_names;
    };
}
}

#endif
