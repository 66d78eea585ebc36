/*
 * Gives tests a connection whose message source and two factories can be swapped, with property
 * reads counted on the way to the base. Creating statements, disconnecting and resetting are
 * stubs, as the harness builds its statement itself around this connection.
 */
#include "support/TestSqlDataEngine/TestSqlConnection.h"

#include "Support/IMessageSource.h"

namespace Vireo
{
namespace TestSqlEngine
{
    TestSqlConnection::TestSqlConnection(RUR::IEnvironment* in_environment) :
        RUR::RURConnection(in_environment, true)
    {
    }

    TestSqlConnection::~TestSqlConnection()
    {
    }

    RUR::IStatement* TestSqlConnection::CreateStatement()
    {
        return nullptr;
    }

    void TestSqlConnection::Disconnect()
    {
    }

    void TestSqlConnection::DoReset()
    {
    }

    Support::SharedPtr<Support::IMessageSource> TestSqlConnection::GetMessageSource()
    {
        return m_messageSource;
    }

    void TestSqlConnection::SetMessageSource(
        const Support::SharedPtr<Support::IMessageSource>& in_source)
    {
        m_messageSource = in_source;
    }
    Support::SqlTypeMetadataFactory* TestSqlConnection::GetSqlTypeMetadataFactory()
    {
        // The factory is borrowed and must outlive its use here; setting null brings the base's
        // back. The converter factory below works the same way.
        return (nullptr != m_typeFactory) ? m_typeFactory : RUR::RURConnection::GetSqlTypeMetadataFactory();
    }

    void TestSqlConnection::SetSqlTypeMetadataFactory(Support::SqlTypeMetadataFactory* in_factory)
    {
        m_typeFactory = in_factory;
    }

    Support::SqlConverterFactory* TestSqlConnection::GetSqlConverterFactory()
    {
        return (nullptr != m_converterFactory) ? m_converterFactory : RUR::RURConnection::GetSqlConverterFactory();
    }

    void TestSqlConnection::SetSqlConverterFactory(Support::SqlConverterFactory* in_factory)
    {
        m_converterFactory = in_factory;
    }

    Support::AttributeData* TestSqlConnection::GetProperty(RUR::RURConnPropertyKey in_key)
    {
        // operator[] starts a missing key at 0, so the first read makes it 1, and a key that was
        // not read has no entry.
        ++m_reads[in_key];
        return RUR::RURConnection::GetProperty(in_key);
    }
}
}
