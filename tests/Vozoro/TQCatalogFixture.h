/*
 * Runs a driver connection against the emulator and turns what happened into strings and string
 * lists that a test can compare directly. SetUp replaces two process-wide pieces, the client's
 * poll wait and the metadata factory singleton; TearDown clears the first and restores the second.
 * A test posts catalogs and faults, calls Connect, then reads Requests, Log and Method, or asks
 * Catalog for a result and walks it with Rows or Column. The fixture holds one statement and one
 * data engine, and each Connect or Catalog call drops the previous ones.
 */
#ifndef VIREO_TESTS_VOZORO_TQCATALOGFIXTURE_H
#define VIREO_TESTS_VOZORO_TQCATALOGFIXTURE_H

// A Vozoro connection over the emulator for the catalog tests: the connect
// with its detection, the catalog requests as one line each from the
// journal, and catalog results read as text.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <rapidjson/document.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IDataEngine.h"
#include "RUR/IResult.h"
#include "RUR/IStatement.h"
#include "RUR/RUREnvPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Variant.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConnection.h"
#include "Vozoro/TQStatementJournal.h"
#include "Vozoro/isolated/CatalogRequestJournal.h"
#include "Vozoro/VozoroSettings.h"
#include "Vozoro/VozoroTestHelpers.h"

namespace VozoroTestHelpers
{
    // Stands in for the client's wait between polls and returns at once, so they follow each other
    // without a pause. It is inline because every test source that includes this header gets the
    // definition.
    inline void SkipCatalogPollWait(vireo_uint64) {}

    class CatalogTest : public VireoTest::EmulatorTest
    {
    protected:
        CatalogTest() : m_metadataFactory(&m_utilities, Vireo::Support::ENC_UTF8, Vireo::Support::ENC_UTF16_LE) {}

        void SetUp() override
        {
            EmulatorTest::SetUp();
            Vireo::DriverSupport::DSProductHelper::SetProductInfo(
                Vireo::Support::vireo_wstring(L"Vireo Tessera Driver"), Vireo::Support::vireo_wstring(L"1.3.7.1000"),
                "Vireo Tessera Driver", nullptr, nullptr, Vireo::Support::vireo_wstring(L"Vireo"));
            Vireo::Vozoro::TQClient::SetPollWait(&SkipCatalogPollWait);
            // Saved before it is overwritten. The replacement is a member of this fixture and is
            // destroyed with it after the test, so the singleton must not point to it any longer
            // than that.
            m_savedMetadataFactory = Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::s_instance;
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::s_instance = &m_metadataFactory;
            m_harness.reset(new ConnectionHarness());
            m_harness->m_environment->SetProperty(Vireo::RUR::RUR_ENV_ODBC_VERSION,
                                                  Vireo::Support::AttributeData::MakeNewInt32AttributeData(3));
            m_harness->m_environment->SetProperty(Vireo::RUR::RUR_ENV_DATA_ACCESS_API,
                                                  Vireo::Support::AttributeData::MakeNewInt32AttributeData(0));
        }

        void TearDown() override
        {
            // The order runs from the dependent object to its owner: the engine came from the
            // statement, the statement from the connection. The harness goes while the replaced
            // wait and factory are still in place.
            m_engine.reset();
            m_statement.reset();
            m_harness.reset();
            Vireo::Vozoro::TQClient::SetPollWait(nullptr);
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::s_instance =
                m_savedMetadataFactory;
            EmulatorTest::TearDown();
        }

        // The emulator's endpoints for both services, no streaming.
        static Pairs EmulatorSettings()
        {
            // One port answers for both services, so both endpoint settings name it.
            const std::string port = std::to_string(VireoTest::VozoroEmulator::Get().Port("api"));
            return { { "AwsRegion", VireoTest::EmulatorRegion },
                     { "UID", VireoTest::EmulatorKeyId },
                     { "PWD", VireoTest::EmulatorSecret },
                     { "EndpointOverride", "127.0.0.1:" + port },
                     { "GlueEndpointOverride", "127.0.0.1:" + port },
                     { "TrustedCerts", VireoTest::VozoroEmulator::Get().CaFile() },
                     { "UseResultsetStreaming", "0" },
                     { "UseMultipleBuffering", "0" } };
        }

        // "" when the connect succeeded, else "<SQLSTATE> <message key>".
        std::string Connect(const Pairs& in_extra, const std::string& in_logLevel = "5")
        {
            // Statements and engines of the old connection go before it.
            m_engine.reset();
            m_statement.reset();
            m_harness->NewConnection();
            // A failed connect becomes a text such as "3D000 TQInvalidCatalog", so tests compare
            // success and failure in the same way. An exception of another type is not caught here
            // and fails the test.
            try
            {
                m_harness->Connect(With(EmulatorSettings(), in_extra), in_logLevel);
                return "";
            }
            catch (const Vireo::Support::ErrorException& e)
            {
                return std::string(Vireo::Support::SQLState(e.GetStateKey()).c_str()) + " " +
                       e.GetMessageKeyOrText().GetAsUTF8();
            }
        }

        // Read after the connect, this gives the method that the detection settled on, not just
        // the one that was asked for.
        vireo_int32 Method() { return m_harness->Settings().m_metadataRetrievalMethod; }

        void Post(const std::string& in_path, const std::string& in_json)
        {
            VireoTest::PostControl(Emulator(), in_path, in_json);
        }

        std::vector<std::string> Requests() { return CatalogRequests(Emulator()); }

        std::string Log() const { return m_harness->LogText(); }

        // A catalog result of a fresh statement and data engine.
        Vireo::Support::AutoPtr<Vireo::RUR::IResult> Catalog(Vireo::RUR::RURMetadataTableID in_table,
                                                             const std::vector<Vireo::Support::Variant>& in_arguments)
        {
            // The old engine goes before the statement it came from is replaced. The new engine
            // stays a member because the result is returned without it; read a result to its end
            // before the next Catalog or Connect, which destroys the engine that made it.
            m_engine.reset();
            m_statement.reset(m_harness->m_connection->CreateStatement());
            // Relinquish gives up the pointer, so that the returned holder and m_engine do not
            // both delete the engine.
            m_engine.reset(m_statement->CreateDataEngine().Relinquish());
            return m_engine->MakeNewMetadataResult(in_table, in_arguments, Vireo::Support::vireo_wstring(L"\\"),
                                                   Vireo::Support::vireo_wstring(L"\""), false);
        }

        // A text argument; a null pointer is a null argument.
        static Vireo::Support::Variant Text(const char* in_text)
        {
            return (nullptr == in_text) ? Vireo::Support::Variant(Vireo::Support::vireo_wstring())
                                        : Vireo::Support::Variant(Vireo::Support::vireo_wstring::CreateFromUTF8(in_text));
        }

        // One cell as text: "<NULL>", a number, or the text.
        std::string Cell(Vireo::RUR::IResult& in_result, vireo_uint16 in_column)
        {
            const Vireo::Support::SqlTypeMetadata* metadata =
                in_result.GetSelectColumns()->GetColumn(in_column)->GetMetadata();
            // The cell is made from the column's own metadata, so its buffer fits the SQL type
            // that the switch below goes by.
            Vireo::Support::AutoPtr<Vireo::Support::SqlData> cell = m_dataFactory.CreateNewSqlData(*metadata);
            in_result.RetrieveData(in_column, cell.Get(), 0, Vireo::RUR::IResult::RETRIEVE_ALL_DATA);
            if (cell->IsNull())
            {
                return "<NULL>";
            }
            switch (metadata->GetSqlType())
            {
                case SQL_SMALLINT:
                {
                    vireo_int16 value = 0;
                    // Copied as bytes because a cast of the buffer would rely on its alignment.
                    std::memcpy(&value, cell->GetBuffer(), sizeof(value));
                    return std::to_string(value);
                }
                case SQL_INTEGER:
                {
                    vireo_int32 value = 0;
                    std::memcpy(&value, cell->GetBuffer(), sizeof(value));
                    return std::to_string(value);
                }
                default:
                    // Types without a case of their own are converted to text here. A further
                    // number type lands here too unless it is given a case.
                    return Vireo::Support::vireo_wstring(*cell).GetAsUTF8();
            }
        }

        // Every remaining row, its cells joined by "|".
        std::vector<std::string> Rows(Vireo::RUR::IResult& in_result)
        {
            std::vector<std::string> rows;
            const vireo_uint16 count = in_result.GetSelectColumns()->GetColumnCount();
            // Move comes before the first read and advances the result itself: a later call of
            // Rows or Column on the same result goes on where this one ended instead of starting
            // over.
            while (in_result.Move(Vireo::RUR::RUR_DIR_NEXT, 0))
            {
                std::string row;
                for (vireo_uint16 column = 0; column < count; ++column)
                {
                    // The cells "a", "b" and 3 give "a|b|3". A "|" inside a cell is not escaped.
                    row += (0 == column ? "" : "|") + Cell(in_result, column);
                }
                rows.push_back(row);
            }
            return rows;
        }

        // One column of every remaining row.
        std::vector<std::string> Column(Vireo::RUR::IResult& in_result, vireo_uint16 in_column)
        {
            std::vector<std::string> values;
            while (in_result.Move(Vireo::RUR::RUR_DIR_NEXT, 0))
            {
                values.push_back(Cell(in_result, in_column));
            }
            return values;
        }

        // The order of these three matters: members are destroyed in reverse, so engine, statement
        // and harness go in the same order as in TearDown.
        std::unique_ptr<ConnectionHarness> m_harness;
        std::unique_ptr<Vireo::RUR::IStatement> m_statement;
        std::unique_ptr<Vireo::RUR::IDataEngine> m_engine;
        // Declared before the metadata factory, whose constructor takes its address: members are
        // built in this order and destroyed in reverse, so the address stays valid for the
        // factory's whole life.
        Vireo::Support::SqlDataTypeUtilities m_utilities;
        Vireo::Support::SqlTypeMetadataFactory m_metadataFactory;
        Vireo::Support::SqlDataFactory m_dataFactory;
        // Not owned: the fixture keeps the pointer for TearDown and does not delete it.
        Vireo::Support::SqlTypeMetadataFactory* m_savedMetadataFactory = nullptr;
    };
}

#endif
