/*
 * Caches lists of names: the catalogs, the schemas of a catalog and the tables of a catalog and
 * schema. One mutex guards all of it, and a getter copies the list out under the lock, so callers
 * hold no reference into the cache. A getter's true means that a list was stored, even an empty
 * one.
 */
#include "Vozoro/TQCatalogNames.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        // The caller must hold m_lock. A miss leaves out_names unchanged. It uses find because
        // operator[] would add an empty entry, which would then pass for a stored list.
        template <typename MAP>
        bool Copy(const MAP& in_lists, const typename MAP::key_type& in_key, TQCatalogNames::Names& out_names)
        {
            const typename MAP::const_iterator it = in_lists.find(in_key);
            if (in_lists.end() == it)
            {
                return false;
            }
            out_names = it->second;
            return true;
        }
    }

    TQCatalogNames::TQCatalogNames() : m_hasCatalogs(false)
    {
    }

    bool TQCatalogNames::GetCatalogs(Names& out_names) const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // The flag tells a stored empty list from none at all, which m_catalogs alone could not.
        if (m_hasCatalogs)
        {
            out_names = m_catalogs;
        }
        return m_hasCatalogs;
    }

    bool TQCatalogNames::GetSchemas(const std::string& in_catalog, Names& out_names) const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return Copy(m_schemas, in_catalog, out_names);
    }

    bool TQCatalogNames::GetTables(const std::string& in_catalog, const std::string& in_schema,
                                   Names& out_names) const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return Copy(m_tables, std::make_pair(in_catalog, in_schema), out_names);
    }

    void TQCatalogNames::SetCatalogs(Names in_names)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Swapping avoids a copy under the lock. The old list moves into the parameter, which is
        // destroyed after the lock is released.
        m_catalogs.swap(in_names);
        m_hasCatalogs = true;
    }

    void TQCatalogNames::SetSchemas(const std::string& in_catalog, Names in_names)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Creates the entry if there is none and replaces its list otherwise; an empty list is
        // recorded too.
        m_schemas[in_catalog].swap(in_names);
    }

    void TQCatalogNames::SetTables(const std::string& in_catalog, const std::string& in_schema, Names in_names)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_tables[std::make_pair(in_catalog, in_schema)].swap(in_names);
    }

    bool TQCatalogNames::IsEmpty() const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Asks whether anything was stored: one empty list already makes this false.
        return !m_hasCatalogs && m_schemas.empty() && m_tables.empty();
    }

    void TQCatalogNames::Clear()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Without this reset GetCatalogs would go on returning true, with an empty list.
        m_hasCatalogs = false;
        m_catalogs.clear();
        m_schemas.clear();
        m_tables.clear();
    }
}
}
