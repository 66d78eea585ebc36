#ifndef VIREO_TESTS_SUPPORT_SHAREDOBJECTS_OWNEDITEM_H
#define VIREO_TESTS_SUPPORT_SHAREDOBJECTS_OWNEDITEM_H

#include <vector>

namespace VireoTest
{
// A heap object that writes its id to a log when it is destroyed, so tests
// see what a holder freed, how often and in which order.
class OwnedItem
{
public:
    OwnedItem(std::vector<int>* io_freed, int in_id) : m_freed(io_freed), m_id(in_id)
    {
    }

    OwnedItem(const OwnedItem&) = delete;
    OwnedItem& operator=(const OwnedItem&) = delete;

    virtual ~OwnedItem()
    {
        m_freed->push_back(m_id);
    }

    std::vector<int>* m_freed;
    int m_id;
};

// Counts live elements of arrays (array elements need a default constructor).
class LiveElement
{
public:
    LiveElement()
    {
        ++s_live;
    }

    LiveElement(const LiveElement&)
    {
        ++s_live;
    }

    ~LiveElement()
    {
        --s_live;
    }

    static inline int s_live = 0;
};
}

#endif
