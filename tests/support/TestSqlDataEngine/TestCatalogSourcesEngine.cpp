/*
 * Lets a test replace the metadata sources and the metadata helper of the harness engine, and
 * reads catalog results back as strings. Makers are kept by table ID; MakeNewMetadataTable looks
 * there first and falls back to the base engine. The free functions build on each other:
 * CatalogRows moves through a result and calls CatalogCell per name, which finds its column
 * through CatalogColumnIndex.
 */
#include "support/TestSqlDataEngine/TestCatalogSourcesEngine.h"

#include <sql.h>
#include <sqlext.h>

#include <stdexcept>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURDirection.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestScriptedMetadataHelper.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    void TestCatalogSourcesEngine::OfferDefaultSource(RUR::RURMetadataTableID in_tableID)
    {
        // The maker holds this engine's pointer, so it must not be called after the engine is
        // gone. It asks for the default implementation directly: going through
        // MakeNewMetadataTable would find this same maker again and recurse without end.
        OfferSource(in_tableID, [this, in_tableID](const RUR::RURRestrictionMap& in_restrictions) {
            RUR::RURRestrictionMap restrictions(in_restrictions);
            return CreateDefaultMetadataImplementation(in_tableID, restrictions);
        });
    }

    void TestCatalogSourcesEngine::NameCatalogObjects(
        const std::vector<SQLEngine::RURExtMetadataIdentifier>& in_tables,
        const std::vector<SQLEngine::RURExtMetadataIdentifier>& in_procedures)
    {
        // The flag, not the lists, switches the helper, so two empty lists still give a scripted
        // helper that names nothing. It is read when CreateMetadataHelper runs, so this call has
        // to come before that one.
        m_namesObjects = true;
        m_tableNames = in_tables;
        m_procedureNames = in_procedures;
        SetConnectionText(RUR::RUR_CONN_PROCEDURE_TERM, "procedure");
        SetConnectionText(RUR::RUR_CONN_PROCEDURES, "Y");
    }

    AutoPtr<SQLEngine::RURExtMetadataHelper> TestCatalogSourcesEngine::CreateMetadataHelper()
    {
        if (!m_namesObjects)
        {
            return TestSqlDataEngine::CreateMetadataHelper();
        }
        return AutoPtr<SQLEngine::RURExtMetadataHelper>(
            new TestScriptedMetadataHelper(m_tableNames, m_procedureNames));
    }

    AutoPtr<RUR::RURMetadataSource> TestCatalogSourcesEngine::MakeNewMetadataTable(
        RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
        const std::vector<RUR::RURMetadataFilter*>& in_filters, const vireo_wstring& in_escape,
        const vireo_wstring& in_identifierQuote, bool in_isMetadataID)
    {
        const auto maker = m_makers.find(in_tableID);
        if (m_makers.end() != maker)
        {
            // The maker sees the restrictions alone; filters, escape, quote and the metadata ID
            // flag are not handed on to it.
            return maker->second(in_restrictions);
        }
        return TestSqlDataEngine::MakeNewMetadataTable(in_tableID, in_restrictions, in_filters, in_escape,
                                                       in_identifierQuote, in_isMetadataID);
    }

    vireo_uint16 CatalogColumnIndex(RUR::IResult& in_result, const std::string& in_name)
    {
        RUR::IColumns* columns = in_result.GetSelectColumns();
        for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
        {
            vireo_wstring name;
            columns->GetColumn(i)->GetName(name);
            // The match is exact, case included, and the first of several equal names wins. The
            // index counts from 0.
            if (name.GetAsUTF8() == in_name)
            {
                return i;
            }
        }
        throw std::logic_error("no catalog column " + in_name);
    }

    std::string CatalogCell(TestSqlDataEngine& in_engine, RUR::IResult& in_result, const std::string& in_name)
    {
        const vireo_uint16 column = CatalogColumnIndex(in_result, in_name);
        const SqlTypeMetadata* metadata = in_result.GetSelectColumns()->GetColumn(column)->GetMetadata();
        // The holder is made from the column's own metadata, so its buffer has the layout that the
        // switch below reads by SQL type.
        AutoPtr<SqlData> cell = in_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*metadata);
        in_result.RetrieveData(column, cell.Get(), 0, -1);
        // NULL has to be ruled out before the buffer is read as a value.
        if (cell->IsNull())
        {
            return "-";
        }
        switch (metadata->GetSqlType())
        {
            case SQL_SMALLINT:
                return std::to_string(*static_cast<const vireo_int16*>(cell->GetBuffer()));
            case SQL_INTEGER:
                return std::to_string(*static_cast<const vireo_int32*>(cell->GetBuffer()));
            case SQL_TINYINT:
            case SQL_BIT:
                // Read as an unsigned byte, so 255 gives "255" and not "-1"; to_string widens it
                // to an integer, so digits come out and not a character.
                return std::to_string(*static_cast<const vireo_uint8*>(cell->GetBuffer()));
            default:
                return vireo_wstring(*cell).GetAsUTF8();
        }
    }

    std::vector<std::string> CatalogRows(TestSqlDataEngine& in_engine, RUR::IResult& in_result,
                                         const std::vector<std::string>& in_names)
    {
        std::vector<std::string> rows;
        // Moves before it reads, so a row the result already stands on is not included, and the
        // result is left past its last row.
        while (in_result.Move(RUR::RUR_DIR_NEXT, 1))
        {
            std::string row;
            for (size_t i = 0; i < in_names.size(); ++i)
            {
                // The separator goes before each cell but the first: a 7 and a NULL give "7|-".
                row += ((0 == i) ? "" : "|") + CatalogCell(in_engine, in_result, in_names[i]);
            }
            rows.push_back(row);
        }
        return rows;
    }
}
}
