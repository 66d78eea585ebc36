/*
 * Lets metadata filter tests see which filters a connection builds and what those filters hold. A
 * test connection creates a factory that logs creation calls and then leaves the real work to the
 * base implementation, so the filters it returns are the ordinary ones. The fixture owns that
 * connection and makes it once the base fixture is set up. Free helpers turn C strings into
 * catalog arguments, render a finished filter as one short string, and put a number into a
 * filter's own holder before asking for its verdict.
 */
#ifndef VIREO_TESTS_RUR_CLIENT_METADATAFILTERTESTHELPERS_H
#define VIREO_TESTS_RUR_CLIENT_METADATAFILTERTESTHELPERS_H

#include <cstring>
#include <string>
#include <vector>

#include "../RURConnectionTestHelpers.h"
#include "RUR/IDMetadataFilter.h"
#include "RUR/IntegerSetMetadataFilter.h"
#include "RUR/IsNullOrEmptyMetadataFilter.h"
#include "RUR/OAMetadataFilter.h"
#include "RUR/PVMetadataFilter.h"
#include "RUR/RURDefaultMetadataFilterFactory.h"
#include "RUR/RUREnvPropertyKey.h"
#include "RUR/SmallIntMetadataFilter.h"
#include "RUR/VLMetadataFilter.h"
#include "Support/AutoVector.h"
#include "Support/Variant.h"

namespace RURTestHelpers
{
    // The default factory, recording each call as "kind tag wide".
    class RecordingFilterFactory : public Vireo::RUR::RURDefaultMetadataFilterFactory
    {
    public:
        explicit RecordingFilterFactory(Vireo::RUR::IConnection* in_connection)
            : RURDefaultMetadataFilterFactory(in_connection)
        {
        }

// The four text filter methods share one signature, so one macro writes their overrides. Record
// runs first, which keeps the call in the log even when the base method throws. The base is called
// by its qualified name; an unqualified call would come back to this override and recurse without
// end.
#define VIREO_TEST_RECORDED_TEXT_FILTER(name, kind)                                              \
    Vireo::Support::AutoPtr<Vireo::RUR::RURMetadataFilter> name(                                 \
        const vireo_wstring& in_value, const vireo_wstring& in_escape,                           \
        const vireo_wstring& in_quote, Vireo::RUR::RURMetadataTableID in_tableID,                \
        Vireo::RUR::RUROutputMetadataColumnTag in_tag, bool in_isWide) const override            \
    {                                                                                            \
        Record(kind, in_tableID, in_tag, in_isWide);                                             \
        return RURDefaultMetadataFilterFactory::name(in_value, in_escape, in_quote, in_tableID,  \
                                                     in_tag, in_isWide);                         \
    }
        VIREO_TEST_RECORDED_TEXT_FILTER(CreateOrdinaryFilter, "OA")
        VIREO_TEST_RECORDED_TEXT_FILTER(CreatePatternValueFilter, "PV")
        VIREO_TEST_RECORDED_TEXT_FILTER(CreateIdentifierFilter, "ID")
        VIREO_TEST_RECORDED_TEXT_FILTER(CreateValueListFilter, "VL")
#undef VIREO_TEST_RECORDED_TEXT_FILTER

        Vireo::Support::AutoPtr<Vireo::RUR::RURMetadataFilter> CreateSmallIntFilter(
            Vireo::RUR::RURMetadataTableID in_tableID, Vireo::RUR::RUROutputMetadataColumnTag in_tag,
            vireo_int16 in_value) const override
        {
            // This method takes no width, so the entry is fixed as wide: tag 5 gives "SI 5 wide".
            Record("SI", in_tableID, in_tag, true);
            return RURDefaultMetadataFilterFactory::CreateSmallIntFilter(in_tableID, in_tag, in_value);
        }

        Vireo::Support::AutoPtr<Vireo::RUR::RURMetadataFilter> CreateIntegerSetFilter(
            Vireo::RUR::RURMetadataTableID in_tableID, Vireo::RUR::RUROutputMetadataColumnTag in_tag,
            const std::vector<vireo_int32>& in_values) const override
        {
            // The values are not logged, only the tag; Describe can show them from the finished
            // filter.
            Record("IS", in_tableID, in_tag, true);
            return RURDefaultMetadataFilterFactory::CreateIntegerSetFilter(in_tableID, in_tag,
                                                                           in_values);
        }

        Vireo::Support::AutoPtr<Vireo::RUR::RURMetadataFilter> CreateIsNullOrEmptyFilter(
            Vireo::RUR::IConnection& in_connection, Vireo::RUR::RURMetadataTableID in_tableID,
            Vireo::RUR::RUROutputMetadataColumnTag in_tag, bool in_isWide) const override
        {
            Record("NE", in_tableID, in_tag, in_isWide);
            // Unlike the others, this goes on to the implementation in IMetadataFilterFactory and
            // hands over the caller's connection, which the log leaves out.
            return IMetadataFilterFactory::CreateIsNullOrEmptyFilter(in_connection, in_tableID,
                                                                     in_tag, in_isWide);
        }

        // Both logs are mutable because the factory methods that append to them are const. Entry i
        // of m_calls and entry i of m_tableIDs belong to the same call.
        mutable std::vector<std::string> m_calls;
        mutable std::vector<Vireo::RUR::RURMetadataTableID> m_tableIDs;

    private:
        void Record(const char* in_kind, Vireo::RUR::RURMetadataTableID in_tableID,
                    Vireo::RUR::RUROutputMetadataColumnTag in_tag, bool in_isWide) const
        {
            m_calls.push_back(std::string(in_kind) + " " + std::to_string(in_tag) +
                              (in_isWide ? " wide" : " narrow"));
            m_tableIDs.push_back(in_tableID);
        }
    };

    class FilterTestConnection : public TestConnection
    {
    public:
        explicit FilterTestConnection(Vireo::RUR::IEnvironment* in_environment)
            : TestConnection(in_environment)
        {
        }

        RecordingFilterFactory* GetRecordingFactory()
        {
            // The cast is unchecked. It relies on CreateMetadataFilterFactory below building a
            // RecordingFilterFactory; an override that returns another type would make this
            // undefined behaviour.
            return static_cast<RecordingFilterFactory*>(GetMetadataFilterFactory());
        }

    protected:
        Vireo::Support::AutoPtr<Vireo::RUR::IMetadataFilterFactory> CreateMetadataFilterFactory() override
        {
            return Vireo::Support::AutoPtr<Vireo::RUR::IMetadataFilterFactory>(
                new RecordingFilterFactory(this));
        }
    };

    // A connection with the recording factory, the platform up and the
    // environment of an ODBC 3 application on the ODBC interface.
    class MetadataFilterTest : public ConnectionTest
    {
    protected:
        void SetUp() override
        {
            ConnectionTest::SetUp();
            // The connection takes a raw pointer from m_environment, so the base set-up has to
            // come first.
            m_filterConnection.reset(new FilterTestConnection(m_environment.get()));
            SetEnvironment(3, 0);
        }

        void TearDown() override
        {
            // Released before the base fixture tears down, because the connection was built on a
            // raw pointer to the environment.
            m_filterConnection.reset();
            ConnectionTest::TearDown();
        }

        void SetEnvironment(vireo_int32 in_odbcVersion, vireo_int32 in_dataAccessAPI)
        {
            m_environment->SetProperty(
                Vireo::RUR::RUR_ENV_ODBC_VERSION,
                Vireo::Support::AttributeData::MakeNewInt32AttributeData(in_odbcVersion));
            m_environment->SetProperty(
                Vireo::RUR::RUR_ENV_DATA_ACCESS_API,
                Vireo::Support::AttributeData::MakeNewInt32AttributeData(in_dataAccessAPI));
        }

        Vireo::RUR::IConnection& Conn()
        {
            return *m_filterConnection;
        }

        std::unique_ptr<FilterTestConnection> m_filterConnection;
    };

    // A null argument pointer in the argument tables.
    constexpr const char* N = nullptr;

    // A catalog argument: text, or null for a null pointer.
    inline Vireo::Support::Variant Arg(const char* in_text)
    {
        // Both branches put a vireo_wstring into the Variant, so a null argument differs from a
        // text one by its value and not by its type. Empty text is not a null pointer and takes
        // the second branch.
        return (nullptr == in_text) ? Vireo::Support::Variant(vireo_wstring())
                                    : Vireo::Support::Variant(vireo_wstring(in_text));
    }

    inline std::vector<Vireo::Support::Variant> Args(std::initializer_list<const char*> in_texts)
    {
        std::vector<Vireo::Support::Variant> result;
        for (const char* text : in_texts)
        {
            result.push_back(Arg(text));
        }
        return result;
    }

    inline std::string TextOrNull(const vireo_wstring& in_text)
    {
        // Keeps null and empty apart: null gives the marker, empty text gives an empty string.
        return in_text.IsNull() ? std::string("<NULL>") : Narrow(in_text);
    }

    // "class tag value" of a filter, the value as the filter gives it out.
    inline std::string Describe(const Vireo::RUR::RURMetadataFilter& in_filter)
    {
        using namespace Vireo::RUR;
        const std::string tag = std::to_string(in_filter.GetTag());
        vireo_wstring text;
        // The casts are tried in turn and the first match names the filter, so a class derived
        // from another one listed here has to be tested before its base.
        if (const IDMetadataFilter* f = dynamic_cast<const IDMetadataFilter*>(&in_filter))
        {
            f->GetStringFilterValue(text);
            return "ID " + tag + " " + TextOrNull(text);
        }
        if (const OAMetadataFilter* f = dynamic_cast<const OAMetadataFilter*>(&in_filter))
        {
            f->GetStringFilterValue(text);
            return "OA " + tag + " " + TextOrNull(text);
        }
        if (const PVMetadataFilter* f = dynamic_cast<const PVMetadataFilter*>(&in_filter))
        {
            f->GetStringFilterValue(text);
            return "PV " + tag + " " + TextOrNull(text);
        }
        if (const VLMetadataFilter* f = dynamic_cast<const VLMetadataFilter*>(&in_filter))
        {
            f->GetStringFilterValue(text);
            return "VL " + tag + " " + TextOrNull(text);
        }
        // No value is read for this kind, so the text ends after the tag, as in "NE 4".
        if (dynamic_cast<const IsNullOrEmptyMetadataFilter*>(&in_filter))
        {
            return "NE " + tag;
        }
        if (const SmallIntMetadataFilter* f = dynamic_cast<const SmallIntMetadataFilter*>(&in_filter))
        {
            return "SI " + tag + " " + std::to_string(f->GetInt16FilterValue());
        }
        if (const IntegerSetMetadataFilter* f =
                dynamic_cast<const IntegerSetMetadataFilter*>(&in_filter))
        {
            f->GetStringFilterValue(text);
            return "IS " + tag + " " + TextOrNull(text);
        }
        // A class not listed above gives a text that matches none of the known kinds, so a
        // comparison in a test fails and still shows the tag.
        return "?? " + tag;
    }

    // Writes a row value into a numeric filter's holder.
    template <typename T>
    bool FilterNumber(const Vireo::RUR::RURMetadataFilter& in_filter, const T* in_value)
    {
        // This is the holder the filter itself reads, so writing here plays the part of fetching a
        // row. T must have the size of the holder's SQL type, as sizeof(T) bytes are copied with
        // no check.
        Vireo::Support::SqlData* data = in_filter.GetSqlData();
        if (nullptr == in_value)
        {
            data->SetNull(true);
        }
        else
        {
            // Clears a NULL left by an earlier call on the same filter, since the holder is used
            // again for each value.
            data->SetNull(false);
            std::memcpy(data->GetBuffer(), in_value, sizeof(T));
        }
        return in_filter.Filter();
    }
}

#endif
