// A host activity that lacks most of what the game calls: some methods are missing, one has
// another signature, one is an instance method, one answers null and one throws; of the
// native methods it declares two.
public final class PartialHostActivity {
    private static final StringBuilder calls = new StringBuilder();

    private PartialHostActivity() {}

    public static void showInterAdView() { calls.append("showInterAdView\n"); }
    public static void rate() { throw new UnsupportedOperationException("no store here"); }
    public static String getVersionName() { return null; }
    public static int getBrand() { return 7; }
    public String getCountry() { return "US"; }
    public static String getLanguage() { throw new IllegalStateException("no locale"); }

    public static native void interAdViewOpen();
    public static native void nativeWapGoodsItemNumber(int count);

    public static String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }
    public static void fireInterAdViewOpen() { interAdViewOpen(); }
    public static void fireWapGoodsItemNumber(int count) { nativeWapGoodsItemNumber(count); }
}
