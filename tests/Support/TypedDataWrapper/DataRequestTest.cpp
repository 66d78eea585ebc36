#include <sql.h>

#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Support/DataRequest.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlFixedLengthType.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/SqlVarLengthOwnedType.h"
#include "Support/isolated/WStringTestUtils.h"
#include "vireotrace.h"

using namespace Vireo::Support;
using VireoTest::ExpectAssertion;

namespace
{
    // What the counting factories made and what is still alive. Deleting an
    // object twice, or one they did not make, is reported at once.
    struct Registry
    {
        std::set<const void*> m_liveData;
        std::set<const void*> m_liveMetadata;
        int m_dataMade = 0;
        int m_metadataMade = 0;
        bool m_failCreate = false;
        bool m_cloneGivesNull = false;
    };

    Registry g_registry;

    struct FactoryFailure : std::exception
    {
    };

    class CountingMetadata : public SqlTypeMetadata
    {
    public:
        explicit CountingMetadata(SqlTypeMetadataFactory& in_factory) : SqlTypeMetadata(in_factory)
        {
            g_registry.m_liveMetadata.insert(this);
            ++g_registry.m_metadataMade;
        }

        ~CountingMetadata() override
        {
            EXPECT_EQ(1u, g_registry.m_liveMetadata.erase(this)) << "metadata freed twice";
        }

        SqlTypeMetadata* Clone() const override
        {
            if (g_registry.m_cloneGivesNull)
            {
                return nullptr;
            }
            CountingMetadata* clone = new CountingMetadata(GetFactory());
            GetFactory().SetupStandardMetadata(*clone, GetSqlType(), IsUnsigned(),
                                               GetBufferOwnership());
            return clone;
        }
    };

    class CountingMetadataFactory : public SqlTypeMetadataFactory
    {
    public:
        CountingMetadataFactory() : SqlTypeMetadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
        }

    protected:
        SqlTypeMetadata* CreateNewCustomSqlTypeMetadata(vireo_int16 in_sqlType, bool in_isUnsigned,
                                                        ZUZBufferOwnership in_ownership) override
        {
            CountingMetadata* metadata = new CountingMetadata(*this);
            SetupStandardMetadata(*metadata, in_sqlType, in_isUnsigned, in_ownership);
            return metadata;
        }

    private:
        SqlDataTypeUtilities m_utilities;
    };

    // The real holder of a type, counted.
    template <typename Holder>
    class Counted : public Holder
    {
    public:
        explicit Counted(const SqlTypeMetadata& in_metadata) : Holder(in_metadata)
        {
            g_registry.m_liveData.insert(static_cast<const SqlData*>(this));
            ++g_registry.m_dataMade;
        }

        ~Counted() override
        {
            EXPECT_EQ(1u, g_registry.m_liveData.erase(static_cast<const SqlData*>(this)))
                << "holder freed twice";
        }
    };

    class CountingDataFactory : public SqlDataFactory
    {
    protected:
        AutoPtr<SqlData> CreateNewCustomSqlData(const SqlTypeMetadata& in_metadata) override
        {
            if (g_registry.m_failCreate)
            {
                throw FactoryFailure();
            }
            switch (in_metadata.GetZUZType())
            {
                case ZUZ_SQL_SINTEGER:
                    return AutoPtr<SqlData>(new Counted<SqlFixedLengthType<vireo_int32>>(in_metadata));
                case ZUZ_SQL_CHAR:
                    return AutoPtr<SqlData>(new Counted<SqlVarLengthOwnedType>(in_metadata));
                default:
                    ADD_FAILURE() << "no counted holder for " << in_metadata.GetZUZType();
                    return AutoPtr<SqlData>();
            }
        }
    };

    // Reaches the states that the public operations never produce.
    class RawRequest : public DataRequest
    {
    public:
        explicit RawRequest(SqlData& in_data) : DataRequest(in_data)
        {
        }

        using DataRequest::m_metadata;
        using DataRequest::m_ownsData;
        using DataRequest::m_ownsMetadata;
        using DataRequest::m_sqlData;
    };

    vireo_int32& IntValue(const DataRequest& in_request)
    {
        return *static_cast<vireo_int32*>(in_request.GetSqlData()->GetBuffer());
    }

    void SetPosition(DataRequest& io_request, vireo_int32 in_offset, vireo_int32 in_maxSize,
                     bool in_isDefault)
    {
        io_request.SetOffset(in_offset);
        io_request.SetMaxSize(in_maxSize);
        io_request.SetIsDefault(in_isDefault);
    }

    void ExpectPosition(const DataRequest& in_request, vireo_int32 in_offset,
                        vireo_int32 in_maxSize, bool in_isDefault)
    {
        EXPECT_EQ(in_offset, in_request.GetOffset());
        EXPECT_EQ(in_maxSize, in_request.GetMaxSize());
        EXPECT_EQ(in_isDefault, in_request.IsDefault());
    }

    size_t LiveData()
    {
        return g_registry.m_liveData.size();
    }

    size_t LiveMetadata()
    {
        return g_registry.m_liveMetadata.size();
    }

    class DataRequestTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            m_savedMetadataFactory = SingletonWrapperT<SqlTypeMetadataFactory>::s_instance;
            m_savedDataFactory = SingletonWrapperT<SqlDataFactory>::s_instance;
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = &m_metadataFactory;
            SingletonWrapperT<SqlDataFactory>::s_instance = &m_dataFactory;
            g_registry = Registry();
        }

        void TearDown() override
        {
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = m_savedMetadataFactory;
            SingletonWrapperT<SqlDataFactory>::s_instance = m_savedDataFactory;
        }

    public:
        // Caller-owned objects, made by the same counting factories.
        std::unique_ptr<SqlTypeMetadata> CallerMetadata(vireo_int16 in_sqlType = SQL_INTEGER)
        {
            return std::unique_ptr<SqlTypeMetadata>(
                m_metadataFactory.CreateNewSqlTypeMetadata(in_sqlType, false, ZUZ_BUFFER_OWNED));
        }

        std::unique_ptr<SqlData> CallerData(const SqlTypeMetadata& in_metadata)
        {
            return std::unique_ptr<SqlData>(m_dataFactory.CreateNewSqlData(in_metadata).Relinquish());
        }

        CountingMetadataFactory m_metadataFactory;
        CountingDataFactory m_dataFactory;
        SqlTypeMetadataFactory* m_savedMetadataFactory = nullptr;
        SqlDataFactory* m_savedDataFactory = nullptr;
    };

    struct Scenario
    {
        const char* m_name;
        std::function<void(DataRequestTest&)> m_run;
        // Made by the factories during the scenario; everything made must be
        // freed exactly once by its end.
        int m_dataMade;
        int m_metadataMade;
    };

    const Scenario SCENARIOS[] = {
        {"a request for a type owns its metadata and holder",
         [](DataRequestTest&) {
             DataRequest request(SQL_INTEGER, false);
             ASSERT_NE(nullptr, request.GetSqlData());
             EXPECT_EQ(1u, g_registry.m_liveData.count(request.GetSqlData()));
             EXPECT_EQ(1u, g_registry.m_liveMetadata.count(request.GetSqlData()->GetMetadata()));
             EXPECT_EQ(ZUZ_SQL_SINTEGER, request.GetSqlData()->GetMetadata()->GetZUZType());
             EXPECT_EQ(4u, request.GetSqlData()->GetLength());
             ExpectPosition(request, 0, 0, false);
         },
         1, 1},
        {"a request over the caller's holder frees nothing",
         [](DataRequestTest& t) {
             const std::unique_ptr<SqlTypeMetadata> metadata = t.CallerMetadata();
             const std::unique_ptr<SqlData> data = t.CallerData(*metadata);
             {
                 DataRequest request(*data);
                 EXPECT_EQ(data.get(), request.GetSqlData());
                 ExpectPosition(request, 0, 0, false);
             }
             EXPECT_EQ(1u, LiveData());
             EXPECT_EQ(1u, LiveMetadata());
         },
         1, 1},
        {"a request over the caller's metadata refers to it",
         [](DataRequestTest& t) {
             const std::unique_ptr<SqlTypeMetadata> metadata = t.CallerMetadata();
             {
                 DataRequest request(*metadata, false);
                 EXPECT_EQ(metadata.get(), request.GetSqlData()->GetMetadata());
             }
             EXPECT_EQ(0u, LiveData());
             EXPECT_EQ(1u, LiveMetadata());
         },
         1, 1},
        {"a cloning request owns the clone",
         [](DataRequestTest& t) {
             const std::unique_ptr<SqlTypeMetadata> metadata = t.CallerMetadata();
             {
                 DataRequest request(*metadata, true);
                 EXPECT_NE(metadata.get(), request.GetSqlData()->GetMetadata());
                 EXPECT_EQ(2u, LiveMetadata());
             }
             EXPECT_EQ(1u, LiveMetadata());
         },
         1, 2},
        {"a copy of an owning request gets a new, empty holder",
         [](DataRequestTest&) {
             DataRequest source(SQL_INTEGER, false);
             IntValue(source) = 42;
             SetPosition(source, 100, 50, true);
             DataRequest copy(source);
             EXPECT_NE(source.GetSqlData(), copy.GetSqlData());
             // The source owns its metadata, so the copy owns a clone.
             EXPECT_NE(source.GetSqlData()->GetMetadata(), copy.GetSqlData()->GetMetadata());
             EXPECT_EQ(ZUZ_SQL_SINTEGER, copy.GetSqlData()->GetMetadata()->GetZUZType());
             EXPECT_EQ(0, IntValue(copy));
             EXPECT_EQ(42, IntValue(source));
             ExpectPosition(copy, 100, 50, true);
         },
         2, 2},
        {"a copy of a request over the caller's metadata refers to it too",
         [](DataRequestTest& t) {
             const std::unique_ptr<SqlTypeMetadata> metadata = t.CallerMetadata();
             DataRequest source(*metadata, false);
             DataRequest copy(source);
             EXPECT_NE(source.GetSqlData(), copy.GetSqlData());
             EXPECT_EQ(metadata.get(), copy.GetSqlData()->GetMetadata());
         },
         2, 1},
        {"a copy of a request over the caller's holder shares it",
         [](DataRequestTest& t) {
             const std::unique_ptr<SqlTypeMetadata> metadata = t.CallerMetadata();
             const std::unique_ptr<SqlData> data = t.CallerData(*metadata);
             {
                 DataRequest source(*data);
                 SetPosition(source, 3, 4, true);
                 DataRequest copy(source);
                 EXPECT_EQ(data.get(), copy.GetSqlData());
                 ExpectPosition(copy, 3, 4, true);
             }
             EXPECT_EQ(1u, LiveData());
         },
         1, 1},
        {"copy assignment frees the old contents at once",
         [](DataRequestTest&) {
             DataRequest source(SQL_INTEGER, false);
             DataRequest target(SQL_CHAR, false);
             SetPosition(source, 1, 2, true);
             const SqlData* old = target.GetSqlData();
             target = source;
             EXPECT_EQ(0u, g_registry.m_liveData.count(old));
             EXPECT_EQ(2u, LiveData());
             EXPECT_EQ(2u, LiveMetadata());
             EXPECT_EQ(ZUZ_SQL_SINTEGER, target.GetSqlData()->GetMetadata()->GetZUZType());
             ExpectPosition(target, 1, 2, true);
             target = *&target;
             EXPECT_EQ(2u, LiveData());
         },
         3, 3},
        {"a moved-from request keeps its position and frees nothing",
         [](DataRequestTest&) {
             std::unique_ptr<DataRequest> source(new DataRequest(SQL_INTEGER, false));
             SetPosition(*source, 7, 8, true);
             SqlData* data = source->GetSqlData();
             DataRequest moved(std::move(*source));
             EXPECT_EQ(data, moved.GetSqlData());
             EXPECT_EQ(nullptr, source->GetSqlData());
             ExpectPosition(*source, 7, 8, true);
             ExpectPosition(moved, 7, 8, true);
             // A copy of it is as empty.
             DataRequest copy(*source);
             EXPECT_EQ(nullptr, copy.GetSqlData());
             source.reset();
             EXPECT_EQ(1u, LiveData());
             EXPECT_EQ(1u, LiveMetadata());
         },
         1, 1},
        {"move assignment hands the old contents to the source",
         [](DataRequestTest&) {
             std::unique_ptr<DataRequest> source(new DataRequest(SQL_INTEGER, false));
             DataRequest target(SQL_CHAR, false);
             SqlData* sourceData = source->GetSqlData();
             SqlData* targetData = target.GetSqlData();
             target = std::move(*source);
             EXPECT_EQ(sourceData, target.GetSqlData());
             EXPECT_EQ(targetData, source->GetSqlData());
             EXPECT_EQ(2u, LiveData());
             source.reset();
             EXPECT_EQ(0u, g_registry.m_liveData.count(targetData));
             EXPECT_EQ(1u, LiveData());
         },
         2, 2},
        {"Swap exchanges every field",
         [](DataRequestTest& t) {
             const std::unique_ptr<SqlTypeMetadata> metadata = t.CallerMetadata();
             const std::unique_ptr<SqlData> data = t.CallerData(*metadata);
             {
                 DataRequest owning(SQL_INTEGER, false);
                 DataRequest borrowing(*data);
                 SetPosition(owning, 1, 2, true);
                 SetPosition(borrowing, 3, 4, false);
                 SqlData* owned = owning.GetSqlData();
                 owning.Swap(borrowing);
                 EXPECT_EQ(data.get(), owning.GetSqlData());
                 EXPECT_EQ(owned, borrowing.GetSqlData());
                 ExpectPosition(owning, 3, 4, false);
                 ExpectPosition(borrowing, 1, 2, true);
             }
             // Ownership went along: the caller's holder survives.
             EXPECT_EQ(1u, LiveData());
             EXPECT_EQ(1u, LiveMetadata());
         },
         2, 2},
        {"CreateSqlData for a type replaces every field",
         [](DataRequestTest& t) {
             const std::unique_ptr<SqlTypeMetadata> metadata = t.CallerMetadata();
             const std::unique_ptr<SqlData> data = t.CallerData(*metadata);
             {
                 DataRequest request(*data);
                 SetPosition(request, 100, 50, true);
                 request.CreateSqlData(SQL_CHAR, false);
                 ExpectPosition(request, 0, 0, false);
                 EXPECT_NE(data.get(), request.GetSqlData());
                 EXPECT_EQ(ZUZ_SQL_CHAR, request.GetSqlData()->GetMetadata()->GetZUZType());
             }
             EXPECT_EQ(1u, LiveData());
             EXPECT_EQ(1u, LiveMetadata());
         },
         2, 2},
        {"CreateSqlData for metadata frees what the request owned",
         [](DataRequestTest& t) {
             const std::unique_ptr<SqlTypeMetadata> metadata = t.CallerMetadata(SQL_CHAR);
             DataRequest request(SQL_INTEGER, false);
             SetPosition(request, 100, 50, true);
             request.CreateSqlData(*metadata, true);
             ExpectPosition(request, 0, 0, false);
             EXPECT_EQ(1u, LiveData());
             // The caller's metadata and the request's clone of it.
             EXPECT_EQ(2u, LiveMetadata());
             EXPECT_EQ(ZUZ_SQL_CHAR, request.GetSqlData()->GetMetadata()->GetZUZType());
         },
         2, 3},
        {"SetSqlData frees what the request made",
         [](DataRequestTest& t) {
             const std::unique_ptr<SqlTypeMetadata> metadata = t.CallerMetadata();
             const std::unique_ptr<SqlData> data = t.CallerData(*metadata);
             {
                 DataRequest request(SQL_INTEGER, false);
                 SetPosition(request, 5, 6, true);
                 request.SetSqlData(*data);
                 EXPECT_EQ(data.get(), request.GetSqlData());
                 ExpectPosition(request, 0, 0, false);
                 EXPECT_EQ(1u, LiveData());
                 EXPECT_EQ(1u, LiveMetadata());
             }
             EXPECT_EQ(1u, LiveData());
         },
         2, 2},
        {"a failing holder frees the clone and leaves null pointers",
         [](DataRequestTest& t) {
             const std::unique_ptr<SqlTypeMetadata> metadata = t.CallerMetadata();
             const std::unique_ptr<SqlData> data = t.CallerData(*metadata);
             g_registry.m_failCreate = true;
             EXPECT_THROW(DataRequest(*metadata, true), FactoryFailure);
             EXPECT_EQ(1u, LiveMetadata());

             RawRequest request(*data);
             request.m_sqlData = nullptr;
             request.m_ownsMetadata = true;
             const int savedMode = Vireo::vireo_trace_mode;
             Vireo::vireo_trace_mode = 1;
             testing::internal::CaptureStderr();
             EXPECT_THROW(request.Initialize(*metadata), FactoryFailure);
             const std::string trace = testing::internal::GetCapturedStderr();
             Vireo::vireo_trace_mode = savedMode;
             EXPECT_NE(std::string::npos, trace.find("Rethrowing current exception")) << trace;
             EXPECT_EQ(nullptr, request.m_metadata);
             EXPECT_EQ(nullptr, request.m_sqlData);
             EXPECT_FALSE(request.m_ownsData);
             EXPECT_EQ(1u, LiveMetadata());
             g_registry.m_failCreate = false;
         },
         1, 3},
        {"a failing holder frees the metadata made for a type",
         [](DataRequestTest&) {
             g_registry.m_failCreate = true;
             EXPECT_THROW(DataRequest(SQL_INTEGER, false), FactoryFailure);
             g_registry.m_failCreate = false;
         },
         0, 1},
    };

    TEST_F(DataRequestTest, OwnershipAndCopies)
    {
        for (const Scenario& s : SCENARIOS)
        {
            SCOPED_TRACE(s.m_name);
            g_registry = Registry();
            s.m_run(*this);
            EXPECT_EQ(s.m_dataMade, g_registry.m_dataMade);
            EXPECT_EQ(s.m_metadataMade, g_registry.m_metadataMade);
            EXPECT_TRUE(g_registry.m_liveData.empty()) << "holders leaked";
            EXPECT_TRUE(g_registry.m_liveMetadata.empty()) << "metadata leaked";
        }
    }

    TEST_F(DataRequestTest, CopyingAnOwningRequestWithoutMetadataIsAnInvalidArgument)
    {
        DataRequest owning(SQL_INTEGER, false);
        RawRequest broken(*owning.GetSqlData());
        broken.m_ownsData = true;
        try
        {
            DataRequest copy(broken);
            ADD_FAILURE() << "copied";
        }
        catch (const InvalidArgumentException& e)
        {
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ("InvalidArgument", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
            ASSERT_EQ(2u, e.GetMessageParams().size());
            EXPECT_EQ("TypedDataWrapper/DataRequest", e.GetMessageParams()[0].GetAsUTF8());
        }
        // The holder belongs to the owning request.
        broken.m_ownsData = false;
        EXPECT_EQ(1, g_registry.m_dataMade);
    }

    TEST_F(DataRequestTest, Assertions)
    {
        const std::unique_ptr<SqlTypeMetadata> metadata = CallerMetadata();
        const std::unique_ptr<SqlData> data = CallerData(*metadata);

        // A request over the caller's holder carries no metadata.
        RawRequest withMetadata(*data);
        withMetadata.m_metadata = metadata.get();
        ExpectAssertion([&]() { DataRequest copy(withMetadata); }, "!in_another.m_metadata");

        ExpectAssertion([&]() { withMetadata.Initialize(*metadata); }, "!m_metadata");
        RawRequest withData(*data);
        ExpectAssertion([&]() { withData.Initialize(*metadata); }, "!m_sqlData");

        g_registry.m_cloneGivesNull = true;
        ExpectAssertion([&]() { DataRequest request(*metadata, true); }, ": m_metadata");
        g_registry.m_cloneGivesNull = false;

        SingletonWrapperT<SqlDataFactory>::s_instance = nullptr;
        ExpectAssertion([&]() { DataRequest request(*metadata, false); }, "s_instance");
        SingletonWrapperT<SqlDataFactory>::s_instance = &m_dataFactory;
        SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = nullptr;
        ExpectAssertion([&]() { DataRequest request(SQL_INTEGER, false); }, "s_instance");
        EXPECT_EQ(1, g_registry.m_dataMade);
        EXPECT_EQ(1, g_registry.m_metadataMade);
    }
}
