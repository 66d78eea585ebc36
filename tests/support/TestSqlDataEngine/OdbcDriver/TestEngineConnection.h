#ifndef VIREO_TESTS_TESTENGINECONNECTION_H
#define VIREO_TESTS_TESTENGINECONNECTION_H

#include <string>
#include <utility>
#include <vector>

#include "RUR/RURConnection.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A connection of the engine's test driver. The connection string needs
    // nothing but the driver; every key of its own is optional:
    //   "ETreeLog", "PushDown", "CoveringIndexes", "CacheTables": the
    //     data-engine switches 8, 9, 10 and 2 of each statement's engine,
    //     passed on as given ("Y" is on);
    //   "NullCollation", "CursorSensitivity", "ParamArraySelects",
    //     "Compress": the connection properties RUR_CONN_NULL_COLLATION,
    //     RUR_CONN_CURSOR_SENSITIVITY, RUR_CONN_PARAM_ARRAY_SELECTS and
    //     RUR_CONN_SHOULD_COMPRESS, unsigned numbers of the property's width;
    //     another text raises HY024 "InvalidAttrVal".
    // Besides, it answers as the engine's store is: no catalogs, identifiers
    // matched as written, writable, CREATE and DROP of tables and indexes.
    class TestEngineConnection : public RUR::RURConnection
    {
    public:
        explicit TestEngineConnection(RUR::IEnvironment* in_environment);

        ~TestEngineConnection() override;

        // A new TestEngineStatement, owned by the caller.
        RUR::IStatement* CreateStatement() override;

        using RUR::RURConnection::Connect;
        void Connect(const RUR::RURConnSettingRequestMap& in_settings) override;

        // Asks for nothing: every key is optional.
        using RUR::RURConnection::UpdateConnectionSettings;
        void UpdateConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                      RUR::RURConnSettingResponseMap& out_neededSettings) override;

        void Disconnect() override;

        void DoReset() override;

        // The data-engine properties the connection string set, by key, as
        // UTF-8 text.
        const std::vector<std::pair<vireo_uint16, std::string>>& GetDataEngineSettings() const
        {
            return m_dataEngineSettings;
        }

    private:
        TestEngineConnection(const TestEngineConnection&) = delete;
        TestEngineConnection& operator=(const TestEngineConnection&) = delete;

        void SetStoreProperties();

        std::vector<std::pair<vireo_uint16, std::string>> m_dataEngineSettings;
    };
}
}

#endif
