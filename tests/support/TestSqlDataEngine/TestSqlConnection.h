#ifndef VIREO_TESTS_TESTSQLCONNECTION_H
#define VIREO_TESTS_TESTSQLCONNECTION_H

#include <map>

#include "RUR/RURConnection.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The engine tests' connection: the real RURConnection with its default
    // properties, whose message source the harness chooses.
    class TestSqlConnection : public RUR::RURConnection
    {
    public:
        explicit TestSqlConnection(RUR::IEnvironment* in_environment);

        ~TestSqlConnection() override;

        RUR::IStatement* CreateStatement() override;

        void Disconnect() override;

        void DoReset() override;

        Support::SharedPtr<Support::IMessageSource> GetMessageSource() override;

        void SetMessageSource(const Support::SharedPtr<Support::IMessageSource>& in_source);

        // The connection's type factory: the one set, else the base's.
        Support::SqlTypeMetadataFactory* GetSqlTypeMetadataFactory() override;
        void SetSqlTypeMetadataFactory(Support::SqlTypeMetadataFactory* in_factory);

        // The connection's converter factory: the one set, else the base's.
        Support::SqlConverterFactory* GetSqlConverterFactory() override;
        void SetSqlConverterFactory(Support::SqlConverterFactory* in_factory);

        // The base's, counted by key in m_reads.
        Support::AttributeData* GetProperty(RUR::RURConnPropertyKey in_key) override;

        std::map<RUR::RURConnPropertyKey, int> m_reads;

    private:
        Support::SharedPtr<Support::IMessageSource> m_messageSource;
        Support::SqlTypeMetadataFactory* m_typeFactory = nullptr;
        Support::SqlConverterFactory* m_converterFactory = nullptr;
    };
}
}

#endif
