#ifndef VIREO_VOZORO_TQCATALOGNAMES_H
#define VIREO_VOZORO_TQCATALOGNAMES_H

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Vireo
{
namespace Vozoro
{
    // The names, as the catalog stores them, of the last complete listings
    // of one connection: its catalogs, the schemas of each catalog and the
    // tables of each schema (UTF-8). A catalog call that names an object
    // finds its stored name here instead of listing again; only names are
    // kept, never what exists under them, which every call still asks the
    // service for.
    //
    // Statements of one connection may use it at once: every operation takes
    // its own lock, which is never held during a service call.
    class TQCatalogNames
    {
    public:
        typedef std::vector<std::string> Names;

        TQCatalogNames();

        // Each getter copies the remembered list into out_names and answers
        // true, or answers false (out_names untouched) when none is kept.
        bool GetCatalogs(Names& out_names) const;

        bool GetSchemas(const std::string& in_catalog, Names& out_names) const;

        bool GetTables(const std::string& in_catalog, const std::string& in_schema, Names& out_names) const;

        // Each setter replaces the list it names with a complete listing.
        void SetCatalogs(Names in_names);

        void SetSchemas(const std::string& in_catalog, Names in_names);

        void SetTables(const std::string& in_catalog, const std::string& in_schema, Names in_names);

        // True while no list is kept.
        bool IsEmpty() const;

        void Clear();

    private:
        TQCatalogNames(const TQCatalogNames&) = delete;
        TQCatalogNames& operator=(const TQCatalogNames&) = delete;

        mutable std::mutex m_lock;
        bool m_hasCatalogs;
        Names m_catalogs;
        std::map<std::string, Names> m_schemas;
        std::map<std::pair<std::string, std::string>, Names> m_tables;
    };
}
}

#endif
