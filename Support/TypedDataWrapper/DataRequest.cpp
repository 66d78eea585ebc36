/*
 * Wraps a SqlData holder together with, where it has built one itself, the SqlTypeMetadata that
 * describes it. Two ownership flags record separately whether the data and the metadata are
 * deleted by the destructor, so a request can borrow a caller's holder or build its own through
 * the SqlDataFactory singleton. Contents are replaced by building a second request and swapping
 * with it, which leaves the old contents in place if the building throws.
 */
#include "Support/DataRequest.h"

#include <string>
#include <utility>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // Borrows the holder: in_sqlData must outlive this request. The metadata pointer stays null,
    // which the copy constructor asserts for a request that does not own its data.
    DataRequest::DataRequest(SqlData& in_sqlData) :
        m_metadata(nullptr),
        m_sqlData(&in_sqlData),
        m_offset(0),
        m_maxSize(0),
        m_ownsData(false),
        m_ownsMetadata(false),
        m_isDefault(false)
    {
    }

    DataRequest::DataRequest(vireo_int16 in_sqlType, bool in_isUnsigned) :
        m_metadata(nullptr),
        m_sqlData(nullptr),
        m_offset(0),
        m_maxSize(0),
        m_ownsData(false),
        m_ownsMetadata(false),
        m_isDefault(false)
    {
        SqlTypeMetadataFactory* metadataFactory =
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance();
        SqlDataFactory* dataFactory = SingletonWrapperT<SqlDataFactory>::GetInstance();

        // Frees the new metadata if the holder cannot be made.
        AutoPtr<SqlTypeMetadata> metadata(
            metadataFactory->CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned, ZUZ_BUFFER_OWNED));
        // The metadata stays in its AutoPtr until the data holder exists. The destructor does not
        // run for an object whose constructor throws, so the members could not free it.
        m_sqlData = dataFactory->CreateNewSqlData(*metadata).Relinquish();
        m_metadata = metadata.Relinquish();
        m_ownsData = true;
        m_ownsMetadata = true;
    }

    // With in_cloneMetadata false only the address is kept, so in_metadata must then outlive this
    // request.
    DataRequest::DataRequest(const SqlTypeMetadata& in_metadata, bool in_cloneMetadata) :
        m_metadata(nullptr),
        m_sqlData(nullptr),
        m_offset(0),
        m_maxSize(0),
        m_ownsData(false),
        m_ownsMetadata(in_cloneMetadata),
        m_isDefault(false)
    {
        Initialize(in_metadata);
    }

    // The ownership flags are copied first because Initialize reads m_ownsMetadata to choose
    // between cloning the metadata and sharing its pointer.
    DataRequest::DataRequest(const DataRequest& in_another) :
        m_metadata(nullptr),
        m_sqlData(nullptr),
        m_offset(in_another.m_offset),
        m_maxSize(in_another.m_maxSize),
        m_ownsData(in_another.m_ownsData),
        m_ownsMetadata(in_another.m_ownsMetadata),
        m_isDefault(in_another.m_isDefault)
    {
        if (in_another.m_ownsData)
        {
            if (nullptr == in_another.m_metadata)
            {
                std::vector<vireo_wstring> params;
                params.push_back(vireo_wstring(L"TypedDataWrapper/DataRequest"));
                params.push_back(vireo_wstring(std::to_string(__LINE__)));
                VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), params));
            }
            // A new, empty holder of the same type: values are not copied.
            Initialize(*in_another.m_metadata);
        }
        else
        {
            VIREO_ASSERT(!in_another.m_metadata);
            // A borrowed holder is shared: both requests now point at the same SqlData and neither
            // deletes it.
            m_sqlData = in_another.m_sqlData;
        }
    }

    DataRequest::DataRequest(DataRequest&& in_another) noexcept :
        m_metadata(in_another.m_metadata),
        m_sqlData(in_another.m_sqlData),
        m_offset(in_another.m_offset),
        m_maxSize(in_another.m_maxSize),
        m_ownsData(in_another.m_ownsData),
        m_ownsMetadata(in_another.m_ownsMetadata),
        m_isDefault(in_another.m_isDefault)
    {
        // Clearing the pointers and both flags leaves the source with nothing to delete, so the
        // holder is not freed twice.
        in_another.m_metadata = nullptr;
        in_another.m_sqlData = nullptr;
        in_another.m_ownsData = false;
        in_another.m_ownsMetadata = false;
    }

    DataRequest& DataRequest::operator=(const DataRequest& in_another)
    {
        // The test does more than save work: a copy starts with an empty holder, so assigning an
        // object to itself would lose its value.
        if (this != &in_another)
        {
            DataRequest copy(in_another);
            Swap(copy);
        }
        return *this;
    }

    DataRequest& DataRequest::operator=(DataRequest&& in_another) noexcept
    {
        // The old contents move into in_another and are freed when that object is destroyed, not
        // here.
        Swap(in_another);
        return *this;
    }

    DataRequest::~DataRequest()
    {
        // The data holder goes before the metadata it was created from, the reverse of the order
        // of creation.
        if (m_ownsData)
        {
            delete m_sqlData;
        }
        if (m_ownsMetadata)
        {
            delete m_metadata;
        }
    }

    // Expects both pointers to be null and m_ownsMetadata to be set already. m_ownsData becomes
    // true only at the end, once the data holder exists.
    void DataRequest::Initialize(const SqlTypeMetadata& in_metadata)
    {
        VIREO_ASSERT(!m_metadata);
        VIREO_ASSERT(!m_sqlData);

        if (m_ownsMetadata)
        {
            m_metadata = in_metadata.Clone();
            VIREO_ASSERT(m_metadata);
        }
        else
        {
            m_metadata = &in_metadata;
        }

        try
        {
            m_sqlData =
                SingletonWrapperT<SqlDataFactory>::GetInstance()->CreateNewSqlData(*m_metadata)
                    .Relinquish();
            VIREO_ASSERT(m_sqlData);
        }
        catch (...)
        {
            // Called from constructors, so after a throw no destructor would free the clone.
            // Shared metadata is only forgotten, not deleted.
            if (m_ownsMetadata)
            {
                delete m_metadata;
            }
            m_metadata = nullptr;
            if (::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "%s",
                                     "Rethrowing current exception");
            }
            throw;
        }
        m_ownsData = true;
    }

    void DataRequest::CreateSqlData(vireo_int16 in_sqlType, bool in_isUnsigned)
    {
        // Swapping with a fresh request also resets the offset, the maximum size and the default
        // flag; the old holder is freed when fresh leaves scope.
        DataRequest fresh(in_sqlType, in_isUnsigned);
        Swap(fresh);
    }

    void DataRequest::CreateSqlData(const SqlTypeMetadata& in_metadata, bool in_cloneMetadata)
    {
        // The old metadata lives until fresh is destroyed, so in_metadata may be this request's
        // own metadata when it is cloned.
        DataRequest fresh(in_metadata, in_cloneMetadata);
        Swap(fresh);
    }

    void DataRequest::SetSqlData(SqlData& in_sqlData)
    {
        DataRequest fresh(in_sqlData);
        Swap(fresh);
    }

    void DataRequest::Swap(DataRequest& io_other) noexcept
    {
        std::swap(m_metadata, io_other.m_metadata);
        std::swap(m_sqlData, io_other.m_sqlData);
        std::swap(m_offset, io_other.m_offset);
        std::swap(m_maxSize, io_other.m_maxSize);
        std::swap(m_ownsData, io_other.m_ownsData);
        std::swap(m_ownsMetadata, io_other.m_ownsMetadata);
        std::swap(m_isDefault, io_other.m_isDefault);
    }
}
}
