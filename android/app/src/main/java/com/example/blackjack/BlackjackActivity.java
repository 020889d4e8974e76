package com.example.blackjack;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.SharedPreferences;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import java.util.Locale;
import java.util.UUID;
import org.libsdl.app.SDLActivity;

// The game's host activity. SDL's activity gives the window, the input, the life cycle and the
// thread the game runs on (SDL's); this class adds what only the phone can do: the fourteen
// static methods the game calls, the four native methods it implements, and the shared
// preferences the game's preference store lives in.
//
// Threads. The game calls the static methods on SDL's thread. A method that opens a screen
// (an advert, the shop, a store or web page) posts that work to the UI thread and returns at
// once; a method that answers a text answers on the calling thread from what needs no UI.
// The natives may be called from any thread, the UI thread as a rule: the game queues each
// call and carries it out on its own thread at the start of its next frame.
//
// Purchases. nativePaySuccess needs the order id the store gives for the purchase: the game
// credits an order id once, so a purchase the store reports again is not credited twice, and
// it refuses a report without one. This project has no store: the sandbox shop below makes an
// id of its own for every pack, as the desktop's does. A store's purchase should be consumed
// only after its report, and reported again at the next start while it is not consumed: the
// game credits it once all the same.
//
// Adverts. There is no advert network here: showInterAdView is logged and nothing is shown.
public class BlackjackActivity extends SDLActivity {
    private static final String TAG = "blackjack";
    private static final String DEVICE_ID_KEY = "AndroidDeviceId";
    // The packs of the sandbox shop: chips and goods id.
    private static final int[] PACK_CHIPS = {500, 2000, 10000};
    private static final String[] PACK_LABELS = {"500 chips", "2,000 chips", "10,000 chips"};

    // The activity on the screen, for the UI thread's work; the application's context, for the
    // shared preferences (it outlives every activity).
    private static volatile BlackjackActivity current;
    private static volatile Context application;

    private interface UiWork {
        void run(BlackjackActivity activity);
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle state) {
        current = this;
        application = getApplicationContext();
        super.onCreate(state);
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    // Runs `work` with the activity on the UI thread; dropped when no activity is up.
    private static void onUiThread(String request, UiWork work) {
        BlackjackActivity activity = current;
        if (activity == null) {
            Log.w(TAG, request + ": no activity, dropped");
            return;
        }
        activity.runOnUiThread(() -> work.run(activity));
    }

    private static void openPage(Activity activity, String url) {
        try {
            activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "nothing on this phone opens " + url);
        }
    }

    private static SharedPreferences preferences() {
        Context context = application;
        return context == null
                ? null
                : context.getSharedPreferences(BuildConfig.PREFERENCES_NAME, Context.MODE_PRIVATE);
    }

    // The sandbox shop: the player picks a pack, and its chips are reported bought with an
    // order id of the shop's own.
    private void openSandboxShop() {
        new AlertDialog.Builder(this)
                .setTitle("Sandbox shop - no money changes hands")
                .setItems(PACK_LABELS, (dialog, which) -> {
                    String orderId = "sandbox-" + UUID.randomUUID();
                    nativePaySuccess(PACK_CHIPS[which], orderId, "sandbox.chips." + PACK_CHIPS[which]);
                })
                .setNegativeButton("Cancel", null)
                .show();
    }

    // ---- The fourteen static methods the game calls (on SDL's thread). ----

    public static void showInterAdView() {
        Log.i(TAG, "interstitial advert asked for: no advert network in this build");
    }

    public static void setRecommend(String url) {
        onUiThread("setRecommend", activity -> openPage(activity, url));
    }

    public static String getVersionName() {
        return BuildConfig.VERSION_NAME;
    }

    public static void getGoodsItemNumber() {
        // No gifts to hand out: the count is 0.
        nativeWapGoodsItemNumber(0);
    }

    public static void startCoinCarAct() {
        onUiThread("startCoinCarAct", BlackjackActivity::openSandboxShop);
    }

    public static void rate() {
        onUiThread("rate",
                activity -> openPage(activity, BuildConfig.STORE_PAGE_PREFIX + BuildConfig.APPLICATION_ID));
    }

    public static void moreGame() {
        onUiThread("moreGame", activity -> openPage(activity, BuildConfig.MORE_GAMES_URL));
    }

    public static void buyChips() {
        onUiThread("buyChips", BlackjackActivity::openSandboxShop);
    }

    public static String getPackageId() {
        return BuildConfig.APPLICATION_ID;
    }

    public static String getOSVersion() {
        return Build.VERSION.RELEASE;
    }

    // A random id made once and kept, never a hardware id.
    public static synchronized String getDeviceId() {
        SharedPreferences store = preferences();
        if (store == null) return null;
        String id = store.getString(DEVICE_ID_KEY, null);
        if (id == null) {
            id = UUID.randomUUID().toString();
            store.edit().putString(DEVICE_ID_KEY, id).apply();
        }
        return id;
    }

    public static String getCountry() {
        return Locale.getDefault().getCountry();
    }

    public static String getLanguage() {
        return Locale.getDefault().getLanguage();
    }

    public static String getBrand() {
        return Build.BRAND;
    }

    // ---- The game's preference store, on the shared preferences earlier versions used. ----

    public static String getPreference(String key) {
        SharedPreferences store = preferences();
        return store == null ? null : PreferenceTexts.textOf(store.getAll(), key);
    }

    // Written at once (commit): a setting survives the process ending right after it.
    public static boolean setPreference(String key, String value) {
        SharedPreferences store = preferences();
        if (store == null) return false;
        SharedPreferences.Editor editor = store.edit();
        if (value == null) {
            editor.remove(key);
        } else {
            editor.putString(key, value);
        }
        return editor.commit();
    }

    // ---- The four natives the game implements (callable from any thread). ----

    public static native void interAdViewOpen();

    public static native void interAdViewClose();

    public static native void nativePaySuccess(int chips, String orderId, String goodsId);

    public static native void nativeWapGoodsItemNumber(int count);
}
