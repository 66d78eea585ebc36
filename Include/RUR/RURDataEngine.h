#ifndef VIREO_RUR_RURDATAENGINE_H
#define VIREO_RUR_RURDATAENGINE_H

#include "RUR/ICollation.h"
#include "RUR/IDataEngine.h"
#include "RUR/RURMetadataTableID.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace RUR
{
    class IConnection;
    class IStatement;

    // Decides the length and the collation of every character column of a
    // catalog result. The column factory asks through the virtual slots, so
    // a driver's helper replaces both.
    class IDataEngine::CatalogFunctionHelper
    {
    public:
        // The maximum lengths that size a character column are the
        // connection's identifier lengths; in_connection must outlive the
        // helper.
        explicit CatalogFunctionHelper(IConnection& in_connection);

        virtual ~CatalogFunctionHelper();

        // The length of the tag's column, read anew from the connection for
        // the name columns (a stored 0, no limit, gives 1024); 0 for the
        // columns that are not character data. A tag that no catalog column
        // carries raises "InvalidColumnTag". The table ID is not used.
        virtual vireo_uint16 GetColumnSize(RUROutputMetadataColumnTag in_tag,
                                           RURMetadataTableID in_tableID) const;

        // The default collation of column metadata at the time of the call.
        virtual Support::SharedPtr<ICollation> GetStringCollation(
            RUROutputMetadataColumnTag in_tag, RURMetadataTableID in_tableID) const;

    private:
        CatalogFunctionHelper& operator=(const CatalogFunctionHelper&) = delete;

        IConnection& m_connection;
    };

    // The base of every data engine: it runs the whole catalog pipeline
    // (arguments into filters and restrictions, the driver's source, the
    // columns of the table ID, the filtered result), so that a driver
    // supplies only Prepare and its rows through MakeNewMetadataTable. The
    // interface and the application's ODBC version are fixed when the
    // engine is built; the filtering property and the identifier lengths
    // are read on every call. Serves one statement, which must outlive it.
    class RURDataEngine : public IDataEngine
    {
    public:
        explicit RURDataEngine(IStatement* in_statement);

        ~RURDataEngine() override;

        // Whatever fails, everything made on the way is destroyed and the
        // error goes on unchanged. Results for OLE DB are adapted to their
        // schema rowsets (AdaptResultForAPI).
        Support::AutoPtr<IResult> MakeNewMetadataResult(
            RURMetadataTableID in_tableID, const std::vector<Support::Variant>& in_arguments,
            const Support::vireo_wstring& in_escape, const Support::vireo_wstring& in_identifierQuote,
            bool in_isMetadataID) override;

        // For good: nothing here clears it.
        void SetDirectExecute() override;

        const CatalogFunctionHelper& GetCatalogFunctionHelper() const override;

        // A FilteredMetadataResult for every table ID; a null source gives
        // an empty source without filtering.
        Support::AutoPtr<IResult> GetMetadataResultImplementation(
            RURMetadataTableID in_tableID, RURRestrictionMap& in_restrictions,
            Support::AutoPtr<RURMetadataSource> in_source,
            std::vector<RUROutputMetadataColumn*>& io_outputColumns,
            std::vector<RURMetadataFilter*>& io_filters) override;

        bool IsODBCVersion3() override;

        // The statement's.
        Support::ILogger* GetLog();

        bool IsOLEDB() const;

        // Whether the driver property asks the RUR layer to filter catalog
        // rows itself.
        bool ShouldPerformFiltering() const;

        // The result for the interface: under OLE DB the privileges, columns,
        // keys, procedures and type-information results come wrapped in
        // their schema-rowset adapter; every other result as it is.
        Support::AutoPtr<IResult> AdaptResultForAPI(vireo_uint32 in_dataAccessAPI,
                                                    RURMetadataTableID in_tableID,
                                                    const std::vector<Support::Variant>& in_arguments,
                                                    Support::AutoPtr<IResult> in_result);

        // The data-type arguments of the type information, in the date-time
        // codes of the application's ODBC version; OLE DB asks for all
        // types. Every argument must be TYPE_INT16 (an assertion).
        std::vector<Support::Variant> MapTypeValuesIfNecessary(
            const std::vector<Support::Variant>& in_arguments, vireo_int32 in_dataAccessAPI);

    protected:
        IStatement* m_statement;
        // Read by a derived engine when it prepares.
        bool m_isDirectExecute;
        vireo_int32 m_dataAccessAPI;
        bool m_isODBC3;
        CatalogFunctionHelper m_catalogFunctionHelper;

    private:
        RURDataEngine(const RURDataEngine&) = delete;
        RURDataEngine& operator=(const RURDataEngine&) = delete;
    };
}
}

#endif
