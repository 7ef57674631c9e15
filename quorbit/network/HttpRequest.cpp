#include "quorbit/network/HttpRequest.h"

namespace quorbit::network {

void HttpRequest::setRequestData(const char* data, unsigned int size) {
    if (!data || size == 0) {
        _data.clear();
        return;
    }
    _data.assign(data, data + size);
}

} // namespace quorbit::network
