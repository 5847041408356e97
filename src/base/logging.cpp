#include "base/logging.h"

Q_LOGGING_CATEGORY(lcApp, "vuzeve.app")
Q_LOGGING_CATEGORY(lcEngine, "vuzeve.engine")
Q_LOGGING_CATEGORY(lcAprs, "vuzeve.aprs")
// Its debug lines trace every acknowledgement heard: on with
// QT_LOGGING_RULES="vuzeve.messaging.debug=true".
Q_LOGGING_CATEGORY(lcMessaging, "vuzeve.messaging", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMap, "vuzeve.map")
Q_LOGGING_CATEGORY(lcViews, "vuzeve.views")
Q_LOGGING_CATEGORY(lcGps, "vuzeve.gps")
Q_LOGGING_CATEGORY(lcGateway, "vuzeve.gateway")
Q_LOGGING_CATEGORY(lcUpdate, "vuzeve.update")
