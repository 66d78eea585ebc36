/*
 * Sends requests through libcurl with a bounded pool of connections. MakeRequest checks the
 * request, takes a pair of easy and multi handles from Acquire, sets the easy handle up from
 * scratch, runs the transfer in Perform and gives the pair back with Release. libcurl's callbacks
 * write headers and body straight into the response, and a failure comes back as a client error in
 * it. The pool is shared between threads under m_poolLock, while a handle pair belongs to one
 * request at a time. Through a watcher, a cancel can end the wait for the pool and the wait for
 * the sockets.
 */
#include <aws/core/http/curl/CurlHttpClient.h>

#include <aws/core/client/CallDeadline.h>
#include <aws/core/http/RequestCancellation.h>
#include <aws/core/http/curl/CurlTransferLimits.h>

#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/logging/LogMacros.h>

#include <curl/curl.h>

#include <algorithm>
#include <istream>
#include <string>

namespace Aws
{
namespace Http
{
    namespace
    {
        constexpr const char TAG[] = "CurlHttpClient";
        constexpr long MAX_REDIRECTS = 50;
        constexpr const char CANCELLED_TEXT[] = "The request was cancelled";

        // Header values that may be logged; every other header by name only.
        bool IsLoggableHeader(const Aws::String& in_name)
        {
            // Request headers are stored under lower-case names, so an exact comparison with
            // lower-case entries is enough.
            static const char* const ALLOWED[] = {
                "host", "content-type", "content-length", "x-amz-target", "x-amz-date",
                "x-amz-api-version", "user-agent", "x-amzn-requestid", "x-amzn-errortype"};
            return std::any_of(std::begin(ALLOWED), std::end(ALLOWED),
                               [&in_name](const char* allowed) { return in_name == allowed; });
        }

        // Returns 0 once the stream is used up, which libcurl takes as the end of the body. gcount
        // gives the true number on a short read too, when the stream is already marked as failed.
        size_t ReadBody(char* out_buffer, size_t in_size, size_t in_count, void* io_body)
        {
            auto* body = static_cast<Aws::IOStream*>(io_body);
            body->read(out_buffer, static_cast<std::streamsize>(in_size * in_count));
            return static_cast<size_t>(body->gcount());
        }

        size_t NoBody(char*, size_t, size_t, void*)
        {
            return 0;
        }

        size_t WriteBody(char* in_data, size_t in_size, size_t in_count, void* io_response)
        {
            static_cast<HttpResponse*>(io_response)
                ->GetResponseBody()
                .write(in_data, static_cast<std::streamsize>(in_size * in_count));
            return in_size * in_count;
        }

        // Gets one header line at a time, line end included; Trim removes that along with the
        // blanks, so "Content-Type: text/xml" is stored with the value "text/xml". A return value
        // other than the given length would make libcurl abort the transfer.
        size_t WriteHeader(char* in_data, size_t in_size, size_t in_count, void* io_response)
        {
            auto* response = static_cast<HttpResponse*>(io_response);
            const size_t length = in_size * in_count;
            const Aws::String line(in_data, length);
            // A new status line (an interim answer or a redirect) starts over.
            if (line.compare(0, 5, "HTTP/") == 0)
            {
                response->ClearHeaders();
                return length;
            }
            // The first colon splits, so later ones stay in the value. The blank line that ends
            // the headers has no colon and is passed over.
            const size_t colon = line.find(':');
            if (colon != Aws::String::npos)
            {
                response->AddHeader(
                    Utils::StringUtils::Trim(line.substr(0, colon).c_str()),
                    Utils::StringUtils::Trim(line.substr(colon + 1).c_str()));
            }
            return length;
        }

        // libcurl's own wait for a transfer's sockets: the silence check and
        // the time-outs run at least this often; a cancel ends it at once.
        constexpr int SOCKET_WAIT_MS = 1000;

        void WakeTransfer(void* io_multi)
        {
            // May be called while another thread polls. A wake that comes before the poll is kept
            // and ends the next one, so a cancel right after Watch is not lost.
            curl_multi_wakeup(static_cast<CURLM*>(io_multi));
        }

        // The transfer of in_easy, as curl_easy_perform runs it, but through
        // in_multi, whose wait a cancel of in_cancellation ends: the transfer
        // then stops unfinished and out_isCancelled is set.
        CURLcode Perform(CURL* in_easy, CURLM* in_multi, RequestCancellation* in_cancellation, bool& out_isCancelled)
        {
            out_isCancelled = false;
            RequestCancellation::Watcher watcher{WakeTransfer, in_multi, nullptr};
            if (in_cancellation != nullptr && !in_cancellation->Watch(watcher))
            {
                out_isCancelled = true;
                return CURLE_ABORTED_BY_CALLBACK;
            }
            CURLcode result = CURLE_OK;
            CURLMcode status = curl_multi_add_handle(in_multi, in_easy);
            bool isDone = false;
            while (status == CURLM_OK && !isDone)
            {
                status = curl_multi_poll(in_multi, nullptr, 0, SOCKET_WAIT_MS, nullptr);
                // Tested after the poll and before the next step of the transfer, so a woken wait
                // leads straight out of the loop.
                if (in_cancellation != nullptr && in_cancellation->IsCancelled())
                {
                    out_isCancelled = true;
                    result = CURLE_ABORTED_BY_CALLBACK;
                    break;
                }
                int running = 0;
                if (status == CURLM_OK)
                {
                    status = curl_multi_perform(in_multi, &running);
                }
                int queued = 0;
                // Empties the message queue; a result counts only when it belongs to this
                // transfer.
                for (CURLMsg* message = curl_multi_info_read(in_multi, &queued); message != nullptr;
                     message = curl_multi_info_read(in_multi, &queued))
                {
                    if (message->msg == CURLMSG_DONE && message->easy_handle == in_easy)
                    {
                        result = message->data.result;
                        isDone = true;
                    }
                }
                if (status == CURLM_OK && !isDone && running == 0)
                {
                    // Nothing runs and nothing ended: no wait would end.
                    result = CURLE_FAILED_INIT;
                    break;
                }
            }
            // A failure of the multi interface brings no transfer result of its own, so it is
            // mapped to an easy code, the kind the caller handles.
            if (status != CURLM_OK && !isDone && !out_isCancelled)
            {
                result = (status == CURLM_OUT_OF_MEMORY) ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
            }
            // An unfinished transfer leaves its connection closed.
            curl_multi_remove_handle(in_multi, in_easy);
            if (in_cancellation != nullptr)
            {
                // Must come before the return: the watcher dies with this frame, and the multi
                // handle may soon serve another request, which a late wake would disturb.
                in_cancellation->Unwatch(watcher);
            }
            return result;
        }

        // The body's length, and the body rewound: a retry sends it again.
        curl_off_t RewindBody(Aws::IOStream& io_body)
        {
            // Reading to the end leaves the end and fail bits set, and with those the seeks below
            // would fail.
            io_body.clear();
            io_body.seekg(0, std::ios::end);
            const std::streamoff end = io_body.tellg();
            io_body.seekg(0, std::ios::beg);
            // tellg gives -1 for a stream that cannot report its position; it counts as length 0.
            return end < 0 ? 0 : static_cast<curl_off_t>(end);
        }

        // Holds scheme and host only, as Configure sets the port separately. An empty text means
        // no proxy.
        Aws::String ProxyUrl(const Client::ClientConfiguration& in_configuration)
        {
            if (in_configuration.proxyHost.empty())
            {
                return Aws::String();
            }
            return Aws::String(SchemeMapper::ToString(in_configuration.proxyScheme)) + "://" +
                   in_configuration.proxyHost;
        }

        // Joins the hosts with commas, a form CURLOPT_NOPROXY reads: the hosts a and b give "a,b".
        Aws::String NoProxy(const Client::ClientConfiguration& in_configuration)
        {
            Aws::String joined;
            for (size_t i = 0; i < in_configuration.nonProxyHosts.GetLength(); ++i)
            {
                if (!joined.empty())
                {
                    joined += ',';
                }
                joined += in_configuration.nonProxyHosts[i];
            }
            return joined;
        }
    }

    // A maxConnections of 0 is raised to 1, as otherwise Acquire could never create a pair and a
    // wait without a cancel would not end. The proxy texts are built once here, since Configure
    // runs for each transfer.
    CurlHttpClient::CurlHttpClient(const Client::ClientConfiguration& in_configuration)
        : m_configuration(in_configuration),
          m_proxyUrl(ProxyUrl(in_configuration)),
          m_noProxy(NoProxy(in_configuration)),
          m_limit(std::max<size_t>(1, in_configuration.maxConnections))
    {
    }

    // Frees the idle pairs alone, so no request may be running when the client goes.
    CurlHttpClient::~CurlHttpClient()
    {
        for (const Handles& handles : m_idle)
        {
            // The multi handle holds the connections; it goes first.
            curl_multi_cleanup(handles.m_multi);
            curl_easy_cleanup(handles.m_easy);
        }
    }

    void CurlHttpClient::WakePoolWaiters(void* io_client)
    {
        CurlHttpClient* const client = static_cast<CurlHttpClient*>(io_client);
        {
            // Under the pool lock: a waiter between its test and its wait
            // would miss the wake.
            std::lock_guard<std::mutex> guard(client->m_poolLock);
        }
        // Wakes everyone, as notify_one could pick a waiter whose own request was not cancelled.
        client->m_poolFreed.notify_all();
    }

    // Waits until a pair is idle, another may be created, or the cancel comes. Null handles
    // without out_isCancelled mean that libcurl could not create them; handles that are not null
    // must go back through Release.
    CurlHttpClient::Handles CurlHttpClient::Acquire(RequestCancellation* in_cancellation, bool& out_isCancelled)
    {
        out_isCancelled = false;
        // A cancel ends the wait for a free connection as it ends a transfer.
        RequestCancellation::Watcher watcher{WakePoolWaiters, this, nullptr};
        if (in_cancellation != nullptr && !in_cancellation->Watch(watcher))
        {
            out_isCancelled = true;
            return Handles{nullptr, nullptr};
        }
        Handles handles{nullptr, nullptr};
        bool passesWakeOn = false;
        {
            std::unique_lock<std::mutex> guard(m_poolLock);
            const auto isCancelled = [in_cancellation] {
                return in_cancellation != nullptr && in_cancellation->IsCancelled();
            };
            m_poolFreed.wait(guard, [&] { return !m_idle.empty() || m_created < m_limit || isCancelled(); });
            // Cancellation wins over a free pair, so a cancelled request takes none from the pool.
            if (isCancelled())
            {
                out_isCancelled = true;
                // The wake of a connection freed meanwhile is another waiter's.
                passesWakeOn = !m_idle.empty() || m_created < m_limit;
            }
            else if (!m_idle.empty())
            {
                // The pair released last is reused first; its connection has had the least time to
                // go stale.
                handles = m_idle.back();
                m_idle.pop_back();
            }
            else
            {
                handles = Handles{curl_easy_init(), curl_multi_init()};
                if (handles.m_easy == nullptr || handles.m_multi == nullptr)
                {
                    // One of the two may exist, and cleaning up a null handle does no harm. The
                    // pair is not counted in m_created, so a later call can try again.
                    curl_multi_cleanup(handles.m_multi);
                    curl_easy_cleanup(handles.m_easy);
                    handles = Handles{nullptr, nullptr};
                }
                else
                {
                    ++m_created;
                }
            }
        }
        // Never under the pool lock, which a cancel takes under its own.
        if (in_cancellation != nullptr)
        {
            in_cancellation->Unwatch(watcher);
        }
        if (passesWakeOn)
        {
            m_poolFreed.notify_one();
        }
        return handles;
    }

    void CurlHttpClient::Release(const Handles& in_handles)
    {
        {
            std::lock_guard<std::mutex> guard(m_poolLock);
            m_idle.push_back(in_handles);
        }
        // One pair serves one waiter, so one wake is enough.
        m_poolFreed.notify_one();
    }

    // Applies the settings that come from the client and not from the request. libcurl copies
    // string options, so the pointers need not outlive the calls.
    void CurlHttpClient::Configure(CURL* in_handle) const
    {
        const Client::ClientConfiguration& c = m_configuration;
        // Keeps libcurl from using signals for time-outs, which would affect the whole process in
        // a program with threads.
        curl_easy_setopt(in_handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(in_handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(in_handle, CURLOPT_SSL_VERIFYPEER, c.verifySSL ? 1L : 0L);
        // The host name is checked only when verifySSL is on and no mismatch is allowed. With both
        // settings true, the certificate chain is still verified and the name is not.
        curl_easy_setopt(in_handle, CURLOPT_SSL_VERIFYHOST, c.verifySSL && !c.allowHostNameMismatch ? 2L : 0L);
        // The platform's store takes the place of caFile and caPath, which are not read in that
        // case.
        if (c.useSystemTrustStore)
        {
            curl_easy_setopt(in_handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
        }
        else
        {
            if (!c.caFile.empty())
            {
                curl_easy_setopt(in_handle, CURLOPT_CAINFO, c.caFile.c_str());
            }
            if (!c.caPath.empty())
            {
                curl_easy_setopt(in_handle, CURLOPT_CAPATH, c.caPath.c_str());
            }
        }
        // No configured proxy means none at all, whatever the environment says.
        curl_easy_setopt(in_handle, CURLOPT_PROXY, m_proxyUrl.c_str());
        if (!m_proxyUrl.empty())
        {
            if (c.proxyPort != 0)
            {
                curl_easy_setopt(in_handle, CURLOPT_PROXYPORT, static_cast<long>(c.proxyPort));
            }
            if (!c.proxyUserName.empty())
            {
                curl_easy_setopt(in_handle, CURLOPT_PROXYUSERNAME, c.proxyUserName.c_str());
            }
            if (!c.proxyPassword.empty())
            {
                curl_easy_setopt(in_handle, CURLOPT_PROXYPASSWORD, c.proxyPassword.c_str());
            }
            curl_easy_setopt(in_handle, CURLOPT_NOPROXY, m_noProxy.c_str());
            // Without it the headers of the proxy's answer to CONNECT would reach WriteHeader as
            // well as the server's own.
            curl_easy_setopt(in_handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        }
        curl_easy_setopt(in_handle, CURLOPT_USERAGENT, c.userAgent.c_str());
        if (c.followRedirects == Client::FollowRedirectsPolicy::ALWAYS)
        {
            curl_easy_setopt(in_handle, CURLOPT_FOLLOWLOCATION, 1L);
            // Redirects lead to https only, at most 50 for one request, and credentials are not
            // sent on to another host.
            curl_easy_setopt(in_handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
            curl_easy_setopt(in_handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
            curl_easy_setopt(in_handle, CURLOPT_UNRESTRICTED_AUTH, 0L);
        }
        else
        {
            curl_easy_setopt(in_handle, CURLOPT_FOLLOWLOCATION, 0L);
        }
    }

    // Failures are reported in the returned response, not by a null pointer. The early checks come
    // before Acquire, so their returns have no pair to give back; after a pair is held, the path
    // must run through Release.
    std::shared_ptr<HttpResponse> CurlHttpClient::MakeRequest(const std::shared_ptr<HttpRequest>& in_request)
    {
        const IOStreamFactory& factory = in_request->GetResponseStreamFactory();
        // The response owns the stream the factory makes; without a factory it creates its own in
        // memory.
        auto response = std::make_shared<HttpResponse>(factory ? factory() : nullptr);
        const URI& uri = in_request->GetUri();
        if (uri.GetAuthority().empty())
        {
            response->SetClientError(Client::CoreErrors::NETWORK_CONNECTION,
                                     "The request's URI has no host: \"" + uri.GetURIString() + "\"");
            AWS_LOGSTREAM_ERROR(TAG, response->GetClientErrorMessage());
            return response;
        }
        // Whatever reached the headers, no line of the text's making goes out.
        const Aws::String unwritable = UnwritableHeader(in_request->GetHeaders(), m_configuration.userAgent);
        if (!unwritable.empty())
        {
            response->SetClientError(Client::CoreErrors::INVALID_PARAMETER_VALUE,
                                     "The request was not sent: " + unwritable);
            AWS_LOGSTREAM_ERROR(TAG, response->GetClientErrorMessage() << ": " << uri.GetURIString(false));
            return response;
        }
        // Read once: the attempt ends at the deadline, connection phase included.
        const long left = m_configuration.deadline ? m_configuration.deadline->RemainingMs() : -1;
        // 0 means the limit is used up, while -1 stands for a call without one and lets the
        // request go on.
        if (0 == left)
        {
            response->SetClientError(Client::CoreErrors::REQUEST_TIMEOUT, "The call's time limit ran out");
            return response;
        }
        RequestCancellation* const cancellation = in_request->GetCancellation();
        // The request's own cancellation covers both the wait for a pair and the transfer. The
        // wait cancellation steps in only where that is null, and it ends the wait alone: once a
        // pair is held, the transfer runs on.
        RequestCancellation* const waitCancellation =
            (cancellation != nullptr) ? cancellation : in_request->GetWaitCancellation();
        if (waitCancellation != nullptr && waitCancellation->IsCancelled())
        {
            response->SetClientError(Client::CoreErrors::USER_CANCELLED, CANCELLED_TEXT);
            return response;
        }
        bool isWaitCancelled = false;
        const Handles handles = Acquire(waitCancellation, isWaitCancelled);
        if (isWaitCancelled)
        {
            response->SetClientError(Client::CoreErrors::USER_CANCELLED, CANCELLED_TEXT);
            AWS_LOGSTREAM_DEBUG(TAG, "Cancelled while waiting for a connection: " << uri.GetURIString(false));
            return response;
        }
        CURL* const handle = handles.m_easy;
        if (handle == nullptr)
        {
            response->SetClientError(Client::CoreErrors::NETWORK_CONNECTION, "curl_easy_init failed");
            return response;
        }
        // Clears the options of the pair's last request but keeps open connections, so reuse still
        // saves the handshake. Configure must come after it, or its settings would be wiped.
        curl_easy_reset(handle);
        Configure(handle);
        CurlTransferLimits limits(handle, m_configuration.connectTimeoutMs, m_configuration.requestTimeoutMs, left);
        limits.Install();

        const Aws::String url = uri.GetURIString();
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        AWS_LOGSTREAM_DEBUG(TAG, "Sending " << HttpMethodName(in_request->GetMethod()) << " to "
                                            << uri.GetURIString(false));

        curl_slist* headers = nullptr;
        for (const auto& header : in_request->GetHeaders())
        {
            // "name;" sends a header with an empty value; "name:" would drop it.
            const Aws::String line = header.second.empty() ? header.first + ";" : header.first + ": " + header.second;
            headers = curl_slist_append(headers, line.c_str());
            AWS_LOGSTREAM_TRACE(TAG, "Request header " << header.first
                                                       << (IsLoggableHeader(header.first) ? ": " + header.second
                                                                                          : Aws::String()));
        }
        // A name with nothing after the colon takes out a header libcurl would add itself. So no
        // transfer waits for a 100 answer, and the body goes with the length set below, not in
        // chunks.
        headers = curl_slist_append(headers, "Expect:");
        headers = curl_slist_append(headers, "Transfer-Encoding:");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

        const std::shared_ptr<Aws::IOStream>& body = in_request->GetContentBody();
        const curl_off_t bodyLength = body ? RewindBody(*body) : 0;
        switch (in_request->GetMethod())
        {
            case HttpMethod::HTTP_GET:
                curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
                break;
            case HttpMethod::HTTP_POST:
                curl_easy_setopt(handle, CURLOPT_POST, 1L);
                curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, bodyLength);
                break;
            case HttpMethod::HTTP_PUT:
                // UPLOAD makes the HTTP method PUT, and its length has an option of its own.
                curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
                curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, bodyLength);
                break;
        }
        if (in_request->GetMethod() != HttpMethod::HTTP_GET)
        {
            if (body)
            {
                curl_easy_setopt(handle, CURLOPT_READFUNCTION, ReadBody);
                curl_easy_setopt(handle, CURLOPT_READDATA, body.get());
            }
            else
            {
                // Without a read function libcurl would read standard input.
                curl_easy_setopt(handle, CURLOPT_READFUNCTION, NoBody);
            }
        }

        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, response.get());
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, WriteHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, response.get());
        // libcurl writes here during the transfer, so the buffer must outlive Perform; it starts
        // empty to show later whether a text came.
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

        bool isCancelled = false;
        const CURLcode code = Perform(handle, handles.m_multi, cancellation, isCancelled);
        if (isCancelled)
        {
            // Headers may have come before the cancel; they are dropped so that the response does
            // not look half answered.
            response->ClearHeaders();
            response->SetClientError(Client::CoreErrors::USER_CANCELLED, CANCELLED_TEXT);
            AWS_LOGSTREAM_DEBUG(TAG, "Cancelled: " << uri.GetURIString(false));
        }
        else if (code == CURLE_OK)
        {
            // A status the server sent counts as an answer, 404 or 500 included; those set no
            // client error here.
            long status = 0;
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
            response->SetResponseCode(static_cast<HttpResponseCode>(status));
            AWS_LOGSTREAM_DEBUG(TAG, "Answer " << status << " from " << uri.GetURIString(false));
        }
        else
        {
            if (limits.IsDeadlineReached(code == CURLE_OPERATION_TIMEDOUT))
            {
                // The call's limit ended the attempt, whichever of libcurl's
                // limits it shortened, though the clock may be a hair short
                // of it: no retry starts, and the call ends as timed out.
                m_configuration.deadline->MarkRunOut();
            }
            response->ClearHeaders();
            const Aws::String limit = limits.LimitText();
            // Takes the most specific text there is: a limit that ended the transfer, then
            // libcurl's detailed message, then the general text of the code.
            const Aws::String reason =
                !limit.empty()
                    ? limit
                    : (errorText[0] != '\0' ? Aws::String(errorText) : Aws::String(curl_easy_strerror(code)));
            response->SetClientError(Client::CoreErrors::NETWORK_CONNECTION, reason);
            AWS_LOGSTREAM_ERROR(TAG, "No answer from " << uri.GetURIString(false) << ": "
                                                        << response->GetClientErrorMessage());
        }
        // The handle must not keep pointers into this call's data.
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
        limits.Remove();
        // Freed only after the handle has let go of it, as libcurl keeps the list by pointer and
        // does not copy it.
        curl_slist_free_all(headers);
        // Comes last: once released, the pair may be taken by another thread at once.
        Release(handles);
        return response;
    }

    // Each call gives a client with a pool of its own, so maxConnections bounds one client and not
    // the process.
    std::shared_ptr<HttpClient> CreateHttpClient(const Client::ClientConfiguration& in_configuration)
    {
        return std::make_shared<CurlHttpClient>(in_configuration);
    }
}
}
