#ifndef VIREO_TESTS_TESTCATALOGSOURCESENGINE_H
#define VIREO_TESTS_TESTCATALOGSOURCESENGINE_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RUR/IResult.h"
#include "RUR/RURMetadataSource.h"
#include "SQLEngine/RURExt/RURExtMetadataIdentifier.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The harness engine that hands out a test's own catalog source for a
    // table ID, so that the source is read through the RUR layer's
    // filtering result as a driver's would be. Other IDs as the harness.
    class TestCatalogSourcesEngine : public TestSqlDataEngine
    {
    public:
        typedef std::function<Support::AutoPtr<RUR::RURMetadataSource>(const RUR::RURRestrictionMap&)> SourceMaker;

        void OfferSource(RUR::RURMetadataTableID in_tableID, const SourceMaker& in_maker)
        {
            m_makers[in_tableID] = in_maker;
        }

        // The engine's own default source for the ID, as a store without
        // a source of its own has it, still inside the filtering result.
        void OfferDefaultSource(RUR::RURMetadataTableID in_tableID);

        // From now on the store's helper names these tables and procedures,
        // in order, and the connection announces stored procedures.
        void NameCatalogObjects(const std::vector<SQLEngine::RURExtMetadataIdentifier>& in_tables,
                                const std::vector<SQLEngine::RURExtMetadataIdentifier>& in_procedures);

        Support::AutoPtr<SQLEngine::RURExtMetadataHelper> CreateMetadataHelper() override;

        Support::AutoPtr<RUR::RURMetadataSource> MakeNewMetadataTable(
            RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
            const std::vector<RUR::RURMetadataFilter*>& in_filters, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, bool in_isMetadataID) override;

    private:
        std::map<RUR::RURMetadataTableID, SourceMaker> m_makers;
        bool m_namesObjects = false;
        std::vector<SQLEngine::RURExtMetadataIdentifier> m_tableNames;
        std::vector<SQLEngine::RURExtMetadataIdentifier> m_procedureNames;
    };

    // The position of the result column of that name; std::logic_error when
    // there is none.
    vireo_uint16 CatalogColumnIndex(RUR::IResult& in_result, const std::string& in_name);

    // The current row's cell of the named column as text: "-" for NULL, a
    // number in decimal (SMALLINT, INTEGER, TINYINT, BIT), otherwise the
    // text.
    std::string CatalogCell(TestSqlDataEngine& in_engine, RUR::IResult& in_result, const std::string& in_name);

    // Every remaining row, the named columns joined by "|".
    std::vector<std::string> CatalogRows(TestSqlDataEngine& in_engine, RUR::IResult& in_result,
                                         const std::vector<std::string>& in_names);
}
}

#endif
