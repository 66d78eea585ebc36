#ifndef VIREO_ODBC_IDNAMETABLE_H
#define VIREO_ODBC_IDNAMETABLE_H

#include <cstddef>
#include <map>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // Names of numeric identifiers, for log lines. Built once and only read
    // afterwards, so lookups take no lock.
    class IdNameTable
    {
    public:
        struct Entry
        {
            vireo_int32 m_id;
            const char* m_name;
        };

        // Null for an identifier without a name.
        const char* Find(vireo_int32 in_id) const;

        std::size_t GetCount() const { return m_names.size(); }

        const std::map<vireo_int32, const char*>& GetNames() const { return m_names; }

    protected:
        // The entries in insertion order; an identifier met again keeps its
        // first name.
        template <std::size_t N>
        explicit IdNameTable(const Entry (&in_entries)[N])
        {
            for (const Entry& entry : in_entries)
            {
                m_names.emplace(entry.m_id, entry.m_name);
            }
        }

    private:
        std::map<vireo_int32, const char*> m_names;
    };
}
}

#endif
